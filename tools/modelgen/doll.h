// The doll model "Devojka_Telo_Smooth_Renamed": the body meshed from its smooth solid and cut
// into the 45 body parts, each a direct child with the shared body material; the head ("Glava")
// carries five materials in this order: skin with the make-up decal, brows, lips, lashes, eyes.
#pragma once
#include <vector>

#include "tools/modelgen/model.h"

namespace atelier::modelgen {

struct DollOptions {
    float cell = 0.008f;       // meshing step in metres
    float headCell = 0.0025f;  // the face's features need a finer step
    float handCell = 0.0030f;  // and so do the fingers
};

Model buildDoll(const DollOptions& options = {});

// The body surface meshed at `cell`, normals from the solid; garments are built over it.
TriMesh bodySurface(float cell);

// Default skin tone of the body and head materials (the skin-tone items replace it).
inline constexpr glm::vec4 kSkinTone{0.98f, 0.84f, 0.74f, 1.0f};
// The translucent layer under the skin, in metres: light scatters through it at the terminator.
inline constexpr float kSkinDepth = 0.007f;

}  // namespace atelier::modelgen
