// The game's six sound effects, synthesised: "Click" (buttons and tiles), "Shutter" (the photo),
// "Stars" (a category opens), "Buy" (a purchase), "Popout" (a panel comes out) and "Poeni" (coins
// credited). 44.1 kHz mono, short, soft at the ends so that nothing clicks when it stops.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/wav.h"

namespace atelier::artgen {

const std::vector<std::string>& soundNames();

// The effect a name asks for by its words ("SoundClick", "shutter"); an unknown name is a click.
PcmSound makeSound(std::string_view name);

}  // namespace atelier::artgen
