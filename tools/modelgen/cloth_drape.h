// Cloth settled at build time: particles joined by links of fixed length (position-based
// dynamics), falling under gravity and kept outside a solid by its distance field. A hanging
// sheet with more cloth around its hem than the body below it needs then gathers into folds.
// One thread and a fixed number of steps, so the same sheet settles to the same bytes every run.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/modelgen/sdf.h"

namespace atelier::modelgen {

struct ClothSheet {
    struct Link {
        std::uint32_t a = 0, b = 0;
        float rest = 0;          // metres
        float stiffness = 1.0f;  // share of the error each pass mends (1: all of it)
        bool structural = true;  // along the weave: held to the stretch limit at the end
    };
    std::vector<vec3> positions;
    std::vector<float> inverseMass;  // 0 pins a particle where it is
    std::vector<Link> links;

    void link(std::uint32_t a, std::uint32_t b, float stiffness, bool structural);
};

struct ClothSettings {
    int steps = 60;
    int iterations = 8;  // passes over the links per step
    float timeStep = 1.0f / 60.0f;
    vec3 gravity{0.0f, -9.81f, 0.0f};
    float damping = 0.04f;     // share of the velocity lost per step
    float clearance = 0.0f;    // kept between the cloth and the solid's surface
    float maxStretch = 0.06f;  // no structural link ends longer than its rest by more than this share
    // Nor shorter by more than this: a woven cloth does not shrink, it folds, so a hanging sheet
    // with more cloth than room buckles instead of drawing in.
    float maxCompression = 0.04f;
};

// A grid of `rows` by `columns` particles (row-major) with links along both directions, across
// each cell's diagonals and over every second particle (which resists bending, softly). With
// `closed`, the last column links back to the first (a ring).
ClothSheet gridCloth(const std::vector<vec3>& positions, int rows, int columns, bool closed,
                     float bendStiffness = 0.15f);

// The sheet moved under gravity for the settings' steps, never closer to `solid`'s surface than
// the clearance. The field is only looked at again once a particle may have come near it.
void settleCloth(ClothSheet& sheet, const Field& solid, const ClothSettings& settings);

}  // namespace atelier::modelgen
