// Math types of the engine: GLM vectors and quaternions, with the scene's conventions.
// The scene is left-handed with y up; a camera looks along its local +z; Euler angles are in
// degrees and apply about z, then x, then y (so a rotation reads like the editor's numbers).
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace atelier {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    Vec4 vec() const { return {r, g, b, a}; }
};

Quat quatFromEuler(Vec3 degrees);
Vec3 eulerFromQuat(Quat rotation);  // degrees, each in [0, 360)
Quat angleAxis(float degrees, Vec3 axis);

// Translation, rotation and scale into one matrix (column vectors, so M * p).
Mat4 composeTrs(Vec3 position, Quat rotation, Vec3 scale);

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 at(float distance) const { return origin + direction * distance; }
};

// An axis-aligned box in world units, as the engine reports the bounds of colliders and renderers.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  // half the size
    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    // The box around this local box carried through `transform`.
    Bounds transformed(const Mat4& transform) const;
    void encapsulate(const Bounds& other);
};

}  // namespace atelier
