// Flags of the language chooser, one per language code of the language files ("_en", "_srb" ...),
// drawn flat with a soft rounded edge. The interface names them "UI/Flag_" + code without its "_".
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/image.h"

namespace atelier::artgen {

// The codes that have a flag of their own; any other code gets a neutral pastel flag.
const std::vector<std::string>& knownFlagCodes();

// "Flag_en", "Flags/_en", "flag-srb" give "_en" and "_srb"; none when the name is not a flag's.
std::optional<std::string> flagCodeIn(std::string_view name);

Image makeFlag(std::string_view code, int width = 192, int height = 128);

}  // namespace atelier::artgen
