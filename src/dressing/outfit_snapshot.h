// OutfitSnapshot: the whole look of the doll at one moment, as undo, randomize and the wardrobe
// keep it. Every layer slot (0 to 11, so make-up, eyes and skin tone too) names its item by the
// item's look key, the thumbnail without its ".png" ("top05_cream": the style and the colourway),
// never by a list position, so that a snapshot still means the same clothes after the catalogue
// changes. A slot also says whether its item shows: a top under a dress stays in the outfit, hidden,
// and comes back when a top or trousers take the dress off again.
//
//     OutfitSnapshot before = captureOutfit(main);
//     ... the player dresses the doll ...
//     main.startRoutine("WearOutfit", main.WearOutfit(before));   // the same look again
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/parser.h"

namespace atelier {

class MainClass;

struct OutfitSlot {
    std::string item;    // the item's look key; empty for an empty slot
    bool shown = false;  // the item is on the doll, not taken off by another layer

    bool operator==(const OutfitSlot&) const = default;
};

struct OutfitSnapshot {
    std::array<OutfitSlot, Parser::kSlotCount> slots;
    // The holder the bag hangs on ("HolderTorbicaRame" or "HolderTorbicaRuka"), empty without a bag.
    // It follows from the bag's model; it is kept so that a check can see the bag came back right.
    std::string bagHolder;

    bool operator==(const OutfitSnapshot&) const = default;
};

// Where an item stands in the visible catalogue.
struct ItemPlace {
    int category = 0;
    int position = 0;
};

// "top05_cream" for the thumbnail "top05_cream.png".
std::string lookKey(const struct_Item& item);
// The visible item with that look key in that layer slot; none when the catalogue has no such item.
std::optional<ItemPlace> findLookItem(std::string_view key, int slot);
// The item at a place of the visible catalogue, or none.
const struct_Item* itemAt(ItemPlace place);

// The doll as it is now: the saved outfit for the items, the slots' objects for what shows.
OutfitSnapshot captureOutfit(const MainClass& main);

// The slots that show in `before` but not in `after`, other than `except` (the slot that changed).
std::vector<int> slotsTakenOff(const OutfitSnapshot& before, const OutfitSnapshot& after, int except);

}  // namespace atelier
