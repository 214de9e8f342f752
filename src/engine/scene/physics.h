// Ray casts against the box colliders of a scene. A collider counts when it is enabled, its object
// is active in the hierarchy, its layer is in the mask and no canvas group lets rays through it
// (blocksRaycasts false); the nearest hit wins.
#pragma once
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace atelier {

class Scene;
class SceneObject;
class BoxCollider;

constexpr int kAllLayers = -1;
constexpr int kIgnoreRaycastLayer = 2;
// Every layer that takes ray casts: all but "Ignore Raycast".
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

struct RaycastHit {
    BoxCollider* collider = nullptr;
    SceneObject* object = nullptr;
    Vec3 point{0};
    float distance = 0;
};

std::optional<RaycastHit> raycast(const Scene& scene, const Ray& ray,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  int layerMask = kDefaultRaycastLayers);

// Layer numbers by name: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5,
// and the game's own, 8 "ItemList", 9 "Intro", 11 "Languages". -1 for an unknown name.
int layerFromName(std::string_view name);
const char* layerName(int layer);

}  // namespace atelier
