// Ambient occlusion baked into the models' vertex colours (glTF COLOR_0, grey): how much of the
// sky a vertex sees past the doll's body, so the skin darkens under the arms and the chin, and
// cloth where it lies against her. Read from the body's distance field a few steps along each
// vertex's normal, so it costs no ray casts and gives the same values on every run.
#pragma once
#include "tools/modelgen/model.h"

namespace atelier::modelgen {

// 1: open, down to 0.45 in the deepest creases.
float occlusionAt(vec3 position, vec3 normal);

// The face's own shade. Its features are small and close together: read along the normal, the
// nose and the lips would shade the skin around them the way an arm shades the body, and leave
// grey patches over the upper lip and the cheeks. Instead the face looks out along a fan of
// directions and counts those that meet the head within a few centimetres, so only what is really
// hidden (the nostrils, the corners of the eyes and mouth, under the chin) darkens.
float faceOcclusionAt(vec3 position, vec3 normal);
// The face's shade for every vertex of `skin`, evened out over each vertex's neighbours so that the
// few directions read per vertex leave no blotches.
std::vector<float> faceOcclusion(const TriMesh& skin);

// Fills every submesh's occlusion of a model that stands in the doll's own space, except where a
// piece already has its own (the eyes, which sit inside the head's sockets).
void bakeOcclusion(Model& model);

}  // namespace atelier::modelgen
