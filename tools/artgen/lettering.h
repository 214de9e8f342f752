// Lettering: a word's outline in an installed font, as a path the painters fill like any shape
// (the game's title on the logo). Fonts are found by family through fontconfig.
#pragma once
#include <optional>
#include <string_view>

#include "tools/artgen/path.h"

namespace atelier::artgen {

// The outline of `text` in the family's bold italic face, `height` units from baseline to the top
// of a capital, starting at x 0 with the baseline at y 0 (y down). None, and a log line, when the
// family is not installed or a glyph is missing; `width` receives the advance of the whole text.
std::optional<Path> lettering(std::string_view text, const char* family, float height,
                              float* width = nullptr);

}  // namespace atelier::artgen
