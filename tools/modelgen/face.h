// The doll's face: eyes, lashes, brows and lips as pieces of the head, and the head's texture
// coordinates that carry the make-up decal and the skin texture (README.md draws the layout).
#pragma once
#include <cstdint>
#include <vector>

#include "tools/modelgen/tri_mesh.h"

namespace atelier::modelgen {

struct FaceFeatures {
    TriMesh brows;
    TriMesh lips;
    TriMesh lashes;
    TriMesh eyes;  // both eyes; each maps the whole eye texture, iris at its centre
};

FaceFeatures buildFace();

// The head's texture coordinates: around the head by angle (the face in the middle, the back of
// the head at the left and right edges), up the head from the neck (v = 0) to the crown (v = 1).
vec2 headUv(vec3 p);
// `mesh` with headUv on every vertex, split along the seam at the back of the head.
TriMesh withHeadUvs(const TriMesh& mesh);

// Where the face's features land in the head's texture and the eye's in the eye texture.
struct FaceLayout {
    vec2 leftEye, rightEye, mouth, leftBrow, rightBrow;  // centres in head coordinates
    float eyeWidth = 0;                                  // one eye's width in head coordinates
};
FaceLayout faceLayout();

// The lashes' cards: single dark lashes in the alpha (u along the lid, v from the lid out).
std::vector<std::uint8_t> lashPng();

// The eyes' texture until a make-up item sets one: white, a blue-grey iris, a pupil and a glint.
std::vector<std::uint8_t> defaultEyePng();

}  // namespace atelier::modelgen
