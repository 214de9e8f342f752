// The idle clip "idle": a gentle sway from the ankles with a slow breath, four seconds, looping.
// The doll's parts and every garment's pieces get the very same keys, so a garment whose clip
// time matches the doll's moves exactly with her.
#pragma once
#include <string_view>
#include <vector>

#include "tools/modelgen/model.h"

namespace atelier::modelgen {

inline constexpr std::string_view kIdleClip = "idle";
inline constexpr float kIdleSeconds = 4.0f;

NodeClip idleClip(std::vector<int> nodes);

}  // namespace atelier::modelgen
