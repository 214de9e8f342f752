// Internal to the model importer: from the right-handed axes of model files to the engine's
// left-handed ones, by mirroring z (see model_import.h).
#pragma once
#include <assimp/types.h>

#include "engine/core/math.h"

namespace atelier::model_axes {

inline Vec3 point(const aiVector3D& v) {
    return {v.x, v.y, -v.z};
}
inline Vec3 direction(const aiVector3D& v) {
    return {v.x, v.y, -v.z};
}
// Mirroring turns the axis and reverses the sense of the turn: (w, x, y, z) -> (w, -x, -y, z).
inline Quat rotation(const aiQuaternion& q) {
    return Quat(q.w, -q.x, -q.y, q.z);
}
inline Vec3 scale(const aiVector3D& v) {
    return {v.x, v.y, v.z};
}

struct LocalTransform {
    Vec3 position{0};
    Quat rotation = glm::identity<Quat>();
    Vec3 scale{1};
};

inline LocalTransform local(const aiMatrix4x4& matrix) {
    aiVector3D s, p;
    aiQuaternion q;
    matrix.Decompose(s, q, p);
    return {point(p), rotation(q), scale(s)};
}

}  // namespace atelier::model_axes
