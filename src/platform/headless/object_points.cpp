/*
 * Turns an object's name into a screen point by picking the camera that shows it and projecting
 * its centre; the result is empty if the name is not found or no enabled camera draws the object's
 * layer.
 */
#include "platform/headless/object_points.h"

#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"

namespace atelier {

std::optional<Vec2> screenPointOfObject(const Scene& scene, std::string_view name) {
    SceneObject* object = scene.find(name);
    if (!object) return std::nullopt;
    const Camera* best = nullptr;
    for (Camera* camera : scene.componentsOfType<Camera>()) {
        if (!camera->enabled() || !camera->drawsLayer(object->layer())) continue;
        // The strict comparison keeps the first camera found when two share the highest depth.
        if (!best || camera->depth > best->depth) best = camera;
    }
    if (!best) return std::nullopt;
    auto* collider = object->getComponent<BoxCollider>();
    Vec3 centre = collider ? collider->bounds().center : object->position();
    return Vec2(best->worldToScreenPoint(centre));
}

}  // namespace atelier
