#include "tools/artgen/skin_detail.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artgen/noise.h"
#include "tools/artgen/patterns.h"

namespace atelier::artgen {
namespace {

constexpr int kPoresAcross = 40;
constexpr std::uint32_t kSeed = 0x5c1e7u;

float fract(float x) {
    return x - std::floor(x);
}

// Distance, in tiles, from (u, v) to the point (px, py) of a tile that repeats.
float wrappedDistance(float u, float v, float px, float py) {
    float dx = std::abs(u - px), dy = std::abs(v - py);
    dx = std::min(dx, 1 - dx);
    dy = std::min(dy, 1 - dy);
    return std::sqrt(dx * dx + dy * dy);
}

struct Pore {
    float u, v, radius, depth;
};

// Pores on a jittered lattice: small round pits of varying size and depth, a few missing.
std::vector<Pore> pores() {
    Random rnd(kSeed);
    std::vector<Pore> out;
    for (int row = 0; row < kPoresAcross; ++row) {
        for (int col = 0; col < kPoresAcross; ++col) {
            const float u = (float(col) + 0.5f + rnd.range(-0.4f, 0.4f)) / kPoresAcross;
            const float v = (float(row) + 0.5f + rnd.range(-0.4f, 0.4f)) / kPoresAcross;
            const float radius = rnd.range(0.18f, 0.28f) / kPoresAcross;
            const float depth = rnd.range(0.5f, 1.0f);
            if (rnd.uniform() < 0.12f) continue;
            out.push_back({u, v, radius, depth});
        }
    }
    return out;
}

// Fine wrinkles: two families of shallow grooves crossing at a wide angle, each line wandering a
// little and fading in and out along its length, as on the back of a hand. The directions are
// whole numbers of lines across the tile, so the grooves meet themselves at its edges.
float wrinkles(float u, float v) {
    struct Family {
        int a, b;  // lines across the tile along u and along v
        std::uint32_t seed;
    };
    constexpr Family families[] = {{19, 8, 11}, {-8, 19, 23}};
    float depth = 0;
    for (const Family& f : families) {
        const float wander = 0.5f * (tileFractal(u, v, 8, 2, f.seed) - 0.5f);
        const float phase = float(f.a) * u + float(f.b) * v + wander;
        const float across = std::abs(fract(phase + 0.5f) - 0.5f);  // in line spacings
        const float groove = std::exp(-across * across / (2 * 0.1f * 0.1f));
        const float strength = std::clamp(tileNoise(u, v, 7, f.seed + 1) * 1.6f - 0.45f, 0.0f, 1.0f);
        depth += groove * strength;
    }
    return depth;
}

// Height over the skin, 0 to about 1 deep, in the picture's pixels.
std::vector<float> heightField(int size) {
    std::vector<float> height(size_t(size) * size, 0);
    const std::vector<Pore> list = pores();
    const float cell = 1.0f / kPoresAcross;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            float h = 0.8f * (tileFractal(u, v, 8, 3, kSeed + 7) - 0.5f) - 0.5f * wrinkles(u, v);
            for (const Pore& p : list) {
                const float d = wrappedDistance(u, v, p.u, p.v);
                if (d > 2.5f * cell) continue;
                const float t = d / p.radius;
                h -= p.depth * std::exp(-t * t);
            }
            height[size_t(y) * size + size_t(x)] = h;
        }
    }
    return height;
}

}  // namespace

Image makeSkinDetail(int size) {
    const std::vector<float> height = heightField(size);
    const auto at = [&](int x, int y) {
        return height[size_t((y + size) % size) * size + size_t((x + size) % size)];
    };
    // A pore's wall leans the normal by about forty degrees; the material's strength tones it down.
    return normalsFromHeights(size, size, 1.6f * float(size) / 256.0f, at);
}

}  // namespace atelier::artgen
