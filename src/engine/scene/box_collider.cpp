/*
 * Gives a box collider its world bounds and its ray test. The ray is carried into the object's
 * local space, where the box is aligned to the axes, and clipped against one pair of faces after
 * another.
 */
#include "engine/scene/box_collider.h"

#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/scene/scene_object.h"

namespace atelier {

Bounds BoxCollider::bounds() const {
    return Bounds{center, size * 0.5f}.transformed(object().localToWorld());
}

std::optional<float> BoxCollider::intersect(const Ray& ray, float maxDistance) const {
    const Mat4 toWorld = object().localToWorld();
    // A box squashed flat to nothing (an object scaled to zero) has no inverse and no surface to hit.
    if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-18f) return std::nullopt;
    Mat4 toLocal = glm::inverse(toWorld);
    Vec3 o = Vec3(toLocal * Vec4(ray.origin, 1.0f)) - center;
    // Not normalized again, so t stays in units of the world ray's direction and can be compared
    // with maxDistance, even on a scaled object.
    Vec3 d = Vec3(toLocal * Vec4(ray.direction, 0.0f));
    Vec3 half = glm::abs(size) * 0.5f;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces never crosses them: it misses if it starts outside them,
        // else this axis sets no limit.
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < -half[axis] || o[axis] > half[axis]) return std::nullopt;
            continue;
        }
        float t1 = (-half[axis] - o[axis]) / d[axis];
        float t2 = (half[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside the box from the latest entry to the earliest exit. With half 0.5, o
        // -3 and d 1, this axis gives 2.5 to 3.5.
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    if (tFar < 0) return std::nullopt;
    float t = std::max(tNear, 0.0f);
    if (t > maxDistance) return std::nullopt;
    return t;
}

}  // namespace atelier
