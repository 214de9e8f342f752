// Painted photo-mode backgrounds under "Backgrounds/": soft pastel scenes behind the doll (a studio,
// a garden, a city street, a beach, a boutique with a clothes rail). A name picks its scene by its words; an
// unknown name gets one by its hash.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/image.h"

namespace atelier::artgen {

const std::vector<std::string>& backgroundNames();

Image makeBackground(std::string_view name, int width = 1024, int height = 576);

}  // namespace atelier::artgen
