/*
 * Supplies repeatable randomness from plain integer arithmetic. Value noise hashes the lattice
 * corners around a point and blends them; corner numbers wrap at the cell count, which makes the
 * result periodic, and the fractal sums such layers.
 */
#include "tools/artgen/noise.h"

#include <cmath>

namespace atelier::artgen {

std::uint32_t hash32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

std::uint32_t hashName(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= std::uint8_t(c);
        h *= 16777619u;
    }
    return h;
}

std::uint32_t Random::next() {
    // Xorshift would stay at zero for ever, hence the constructor's replacement for a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Random::uniform() {
    // A float holds 24 bits exactly, so the largest result stays below 1.
    return float(next() >> 8) / 16777216.f;
}

namespace {

float lattice(int x, int y, int cellsX, int cellsY, std::uint32_t seed) {
    // The second remainder handles negatives: with 8 cells, -1 becomes 7.
    x = ((x % cellsX) + cellsX) % cellsX;
    y = ((y % cellsY) + cellsY) % cellsY;
    return float(hash32(std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u ^ seed) & 0xffffff) /
           16777215.f;
}

float smooth(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

float tileNoise(float u, float v, int cells, std::uint32_t seed) {
    return tileNoise(u, v, cells, cells, seed);
}

float tileNoise(float u, float v, int cellsU, int cellsV, std::uint32_t seed) {
    const float x = u * float(cellsU), y = v * float(cellsV);
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    const float a = lattice(ix, iy, cellsU, cellsV, seed), b = lattice(ix + 1, iy, cellsU, cellsV, seed);
    const float c = lattice(ix, iy + 1, cellsU, cellsV, seed),
                d = lattice(ix + 1, iy + 1, cellsU, cellsV, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float tileFractal(float u, float v, int cells, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 0, amp = 1;
    for (int o = 0; o < octaves; ++o) {
        // Doubling keeps the cell count whole, so each octave still tiles; the seed step keeps
        // octaves from repeating one another.
        sum += tileNoise(u, v, cells << o, seed + std::uint32_t(o) * 1013u) * amp;
        weight += amp;
        amp *= 0.5f;
    }
    // Three octaves weigh 1.75 together; dividing returns the sum to [0, 1].
    return sum / weight;
}

}  // namespace atelier::artgen
