/*
 * Builds rotations, matrices and boxes on GLM, whose matrices are indexed by column first, then
 * row. quatFromEuler and eulerFromQuat must keep the same axis order, or angles would not survive
 * the round trip.
 */
#include "engine/core/math.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace atelier {

// The axis may have any length but zero.
Quat angleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat quatFromEuler(Vec3 d) {
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Vec3 eulerFromQuat(Quat q) {
    // Inverse of y * x * z: read the angles off the rotation matrix.
    glm::mat3 m = glm::mat3_cast(q);
    float sinX = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sinX = glm::clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same line, so z is set to 0 and y
        // takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float radians) {
        float deg = glm::degrees(radians);
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Mat4 composeTrs(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

Bounds Bounds::transformed(const Mat4& t) const {
    Vec3 c = Vec3(t * Vec4(center, 1.0f));
    Vec3 e{0};
    for (int axis = 0; axis < 3; ++axis) {
        // Absolute values keep the extents positive: a quarter turn about y takes (1, 2, 3) to (3,
        // 2, 1).
        e += glm::abs(Vec3(t[axis])) * extents[axis];
    }
    return {c, e};
}

void Bounds::encapsulate(const Bounds& other) {
    *this = fromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

}  // namespace atelier
