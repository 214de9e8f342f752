// Ambient occlusion baked into the models' vertex colours (glTF COLOR_0, grey): how much of the
// sky a vertex sees past the doll's body, so the skin darkens under the arms and the chin, and
// cloth where it lies against her. Read from the body's distance field a few steps along each
// vertex's normal, so it costs no ray casts and gives the same values on every run.
#pragma once
#include "tools/modelgen/model.h"

namespace atelier::modelgen {

// 1: open, down to 0.45 in the deepest creases.
float occlusionAt(vec3 position, vec3 normal);

// Fills every submesh's occlusion of a model that stands in the doll's own space, except where a
// piece already has its own (the eyes, which sit inside the head's sockets).
void bakeOcclusion(Model& model);

}  // namespace atelier::modelgen
