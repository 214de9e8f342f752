// randomOutfit: the dice of the dress-up screen. It dresses the doll from the items that are
// released and owned (free or bought), as a whole outfit that the layer exclusions allow (a dress,
// or a top with a bottom), with shoes, hair, make-up and eye colour, and each accessory worn or not
// at random; the skin tone stays the doll's. A locked slot keeps what it has; a locked top or bottom
// means top and bottom, a locked dress keeps the top and bottom slots as they are too.
// The same dice state and catalogue give the same outfit, so a test can replay a roll.
#pragma once
#include <random>
#include <set>

#include "dressing/outfit_snapshot.h"

namespace atelier {

OutfitSnapshot randomOutfit(const OutfitSnapshot& now, const std::set<int>& lockedSlots, std::mt19937& dice);

// The layer slots that the items of a visible category go into.
std::set<int> slotsOfCategory(int category);

}  // namespace atelier
