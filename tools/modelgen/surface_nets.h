// Meshing a signed-distance field: surface nets (a dual method: one vertex per grid cell that the
// surface crosses, one quad per crossed grid edge), with each vertex pulled onto the surface and
// given the field's gradient as its normal, so the result shades smoothly at any cell size.
#pragma once
#include "tools/modelgen/sdf.h"

namespace atelier::modelgen {

// The surface of `field` inside `box`, sampled every `cell` metres. Texture coordinates are zero.
// Deterministic: the same field and box give the same mesh.
TriMesh meshField(const Field& field, const Box3& box, float cell);

// The field's unit gradient at `p` (central differences over `step`).
vec3 fieldNormal(const Field& field, vec3 p, float step);

}  // namespace atelier::modelgen
