/*
 * Converts between world space, camera space and screen pixels. The pixel rectangle comes from the
 * viewport and the engine's screen, and gives the aspect ratio that the projection and both point
 * conversions use. Camera space has +z in front, so the depth in a screen point is the distance
 * along the camera's forward axis.
 */
#include "engine/scene/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

ScreenSize screenOf(const Camera& camera) {
    if (camera.inScene() && camera.scene().hasEngine()) return camera.engine().screen();
    return {};
}

// Camera space is left-handed (+z in front); OpenGL's eye space looks down -z.
const Mat4 kFlipZ = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));

}  // namespace

Vec4 Camera::pixelRect() const {
    ScreenSize screen = screenOf(*this);
    return {viewport.x * float(screen.width), viewport.y * float(screen.height),
            viewport.z * float(screen.width), viewport.w * float(screen.height)};
}

float Camera::aspect() const {
    Vec4 rect = pixelRect();
    // A rectangle without height falls back to a square aspect instead of dividing by zero.
    return rect.w > 0 ? rect.z / rect.w : 1.0f;
}

Mat4 Camera::worldToCamera() const {
    const SceneObject& o = object();
    // Scale is left out, so a scaled parent or object does not change the size of what the camera
    // sees.
    return glm::inverse(composeTrs(o.position(), o.rotation(), Vec3(1)));
}

Mat4 Camera::projectionMatrix() const {
    return projectionMatrix(aspect());
}

Mat4 Camera::projectionMatrix(float a) const {
    Mat4 p = orthographic() ? glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                         orthographicSize, nearClip, farClip)
                            : glm::perspective(glm::radians(fieldOfView), a, nearClip, farClip);
    // The flip stands on the right so that it negates z before glm's projection, which expects
    // points in front at negative z.
    return p * kFlipZ;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec4 eye = worldToCamera() * Vec4(world, 1.0f);
    Vec4 clip = projectionMatrix() * eye;
    Vec3 ndc = clip.w != 0 ? Vec3(clip) / clip.w : Vec3(clip);
    Vec4 rect = pixelRect();
    // In a rectangle 800 wide at x 0, ndc.x 0.5 lands on pixel 600; z is the camera-space depth,
    // not the clip depth.
    return {rect.x + (ndc.x + 1) * 0.5f * rect.z, rect.y + (ndc.y + 1) * 0.5f * rect.w, eye.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Vec4 rect = pixelRect();
    float nx = rect.z > 0 ? (screen.x - rect.x) / rect.z * 2 - 1 : 0;
    float ny = rect.w > 0 ? (screen.y - rect.y) / rect.w * 2 - 1 : 0;
    float a = aspect();
    Vec3 eye;
    if (orthographic()) {
        eye = {nx * orthographicSize * a, ny * orthographicSize, screen.z};
    } else {
        float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        // The visible half height grows with depth: at 90 degrees t is 1, so depth 10, aspect 2
        // and nx 0.5 give x 10.
        eye = {nx * t * a * screen.z, ny * t * screen.z, screen.z};
    }
    const SceneObject& o = object();
    return o.position() + o.rotation() * eye;
}

Ray Camera::screenPointToRay(Vec3 screen) const {
    // The ray starts on the near plane, so distances along it are counted from there and not from
    // the camera.
    Vec3 origin = screenToWorldPoint({screen.x, screen.y, nearClip});
    if (orthographic()) return {origin, glm::normalize(object().forward())};
    // In perspective the same pixel one unit deeper gives a second point on the line of sight.
    Vec3 far = screenToWorldPoint({screen.x, screen.y, nearClip + 1.0f});
    return {origin, glm::normalize(far - origin)};
}

}  // namespace atelier
