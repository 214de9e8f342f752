/*
 * Frames the doll for an offscreen picture: the boxes of the drawn shapes are merged into one, a
 * level view is placed far enough back to take that box in, and the platform is asked to draw from
 * there. The doll camera lends its direction, field of view and layers but is not moved.
 */
#include "screen/doll_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

constexpr float kMargin = 1.08f;  // a little room around the figure

// The shapes the doll camera would draw under the pedestal, as one box.
std::optional<Bounds> figureBounds(const SceneObject& pedestal, const Camera& camera) {
    std::optional<Bounds> box;
    for (MeshRenderer* renderer : pedestal.getComponentsInChildren<MeshRenderer>()) {
        if (!renderer->enabled() || !camera.drawsLayer(renderer->object().layer())) continue;
        const Bounds shape = renderer->bounds();
        // A shape without size would still stretch the box to wherever it stands.
        if (shape.extents == Vec3(0)) continue;
        if (box)
            box->encapsulate(shape);
        else
            box = shape;
    }
    return box;
}

}  // namespace

Mat4 fullFigureView(const Camera& camera, const Bounds& figure, ScreenSize size) {
    Vec3 ahead = camera.object().forward();
    ahead.y = 0;
    // A camera looking straight up or down has no level direction left, and a near-zero vector
    // cannot be normalized, so world z stands in.
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : Vec3(0, 0, 1);
    const Vec3 up(0, 1, 0);
    const Vec3 right = glm::cross(up, ahead);
    const float aspect = size.height > 0 ? float(size.width) / float(size.height) : 1.0f;
    const float tanHalfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    // The figure turns on her pedestal: her depth may come across.
    const float across = std::max(figure.extents.x, figure.extents.z);
    // The stricter of height and width decides. With extents of 1 up and 0.3 across, a 60 degree
    // lens and 256 by 384 pixels: max(1.73, 0.78) * 1.08 + 0.3 = 2.17. The last term measures from
    // the figure's near side instead of her centre.
    const float distance =
        std::max(figure.extents.y / tanHalfHeight, across / (tanHalfHeight * aspect)) * kMargin + across;
    const Vec3 position = figure.center - ahead * distance;
    Mat4 cameraToWorld(1);
    cameraToWorld[0] = Vec4(right, 0);
    cameraToWorld[1] = Vec4(up, 0);
    cameraToWorld[2] = Vec4(ahead, 0);
    cameraToWorld[3] = Vec4(position, 1);
    return glm::inverse(cameraToWorld);
}

std::unique_ptr<ScreenCapture> startDollPicture(Engine& engine, Scene& scene) {
    SceneObject* holder = scene.find("Main Camera2");
    auto* camera = holder ? holder->getComponent<Camera>() : nullptr;
    SceneObject* pedestal = scene.find("Postolje");
    if (!camera || !pedestal) return nullptr;
    const std::optional<Bounds> figure = figureBounds(*pedestal, *camera);
    if (!figure) return nullptr;
    return engine.platform().drawCameraLater(
        scene, *camera, fullFigureView(*camera, *figure, kDollPictureSize), kDollPictureSize);
}

}  // namespace atelier
