// Where a named object shows on screen, for input that addresses objects by name: the centre of
// its collider (or its position) seen by the camera that draws its layer — the active camera with
// the highest depth whose culling mask holds that layer.
#pragma once
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace atelier {

class Scene;

std::optional<Vec2> screenPointOfObject(const Scene& scene, std::string_view name);

}  // namespace atelier
