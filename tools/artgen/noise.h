// Deterministic randomness for the painters: an integer hash, a small seeded generator, and value
// noise that repeats over a whole number of cells, so that textures made from it tile.
#pragma once
#include <cstdint>
#include <string_view>

namespace atelier::artgen {

std::uint32_t hash32(std::uint32_t x);
std::uint32_t hashName(std::string_view name);  // FNV-1a: the same on every machine and run

class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next();
    float uniform();  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint32_t state_;
};

// Smooth noise in [0, 1] at (u, v) in [0, 1)^2, periodic with period 1 on both axes; `cells` is
// the lattice size along each axis.
float tileNoise(float u, float v, int cells, std::uint32_t seed);
// The same with a different number of cells along each axis (streaks along one axis).
float tileNoise(float u, float v, int cellsU, int cellsV, std::uint32_t seed);
// Several octaves of tileNoise, each twice as fine; still periodic.
float tileFractal(float u, float v, int cells, int octaves, std::uint32_t seed);

}  // namespace atelier::artgen
