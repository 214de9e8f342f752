/*
 * Answers ray casts by testing every box collider in the scene one after another, and translates
 * between layer numbers and names. The cheap tests on enabled state, layer and canvas group come
 * before the intersection, and the nearest hit so far is carried through the loop. Both name
 * lookups read one fixed table.
 */
#include "engine/scene/physics.h"

#include <array>
#include <string>

#include "engine/scene/box_collider.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/scene.h"

namespace atelier {
namespace {

const std::array<const char*, 32>& layerNames() {
    // The index is the layer number. Entries 12 to 31 are not written out and so are null, which
    // is why the lookups check for null as well as "".
    static const std::array<const char*, 32> names = {
        "Default", "TransparentFX", "Ignore Raycast", "", "Water",     "UI", "",
        "",        "ItemList",      "Intro",          "", "Languages",
    };
    return names;
}

}  // namespace

std::optional<RaycastHit> raycast(const Scene& scene, const Ray& ray, float maxDistance, int layerMask) {
    std::optional<RaycastHit> best;
    for (BoxCollider* collider : scene.componentsOfType<BoxCollider>()) {
        if (!collider->enabled()) continue;
        SceneObject& object = collider->object();
        if (!((layerMask >> object.layer()) & 1)) continue;
        if (!CanvasGroup::blocksRaycastsAt(object)) continue;
        auto distance = collider->intersect(ray, maxDistance);
        // At equal distance the collider met first stays the hit.
        if (!distance || (best && *distance >= best->distance)) continue;
        best = RaycastHit{collider, &object, ray.at(*distance), *distance};
    }
    return best;
}

int layerFromName(std::string_view name) {
    const auto& names = layerNames();
    for (int i = 0; i < 32; ++i)
        if (names[size_t(i)] && *names[size_t(i)] && name == names[size_t(i)]) return i;
    return -1;
}

const char* layerName(int layer) {
    if (layer < 0 || layer > 31) return "";
    const char* name = layerNames()[size_t(layer)];
    return name ? name : "";
}

}  // namespace atelier
