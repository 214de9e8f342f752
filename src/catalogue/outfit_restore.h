// The outfit restore at start (MainClass's ReadTxtItemDressed): reads the saved outfit, or on the
// very first start the default one, and puts the saved items on again one per frame, from the
// frame after its start (the start's frame shows the intro over the doll). The items are
// put on by the dress-up screen itself, which hands its steps in:
//
//     Routine MainClass::ReadTxtItemDressed() {
//         co_await restoreOutfit({.putOn = [this](const std::string& item, int category) {
//                                     startRoutine(IzaberiItem(item, category)); },
//                                 .finish = [this] { ... }},
//                                hidingRulesRoutine);
//     }
//
// The restore waits for the hiding rules (the routine given as `hidingRules`) before it puts the
// first item on, so that the restored clothes hide the body parts under them and take the doll's
// two scene garments off through rules that are already known.
//
// Nothing in the files stalls it: a missing or unreadable outfit gives an empty outfit, damaged
// lines become empty slots (Parser::LoadListItem), and finish always runs.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"

namespace atelier {

struct struct_ItemDressed;

struct OutfitRestoreSteps {
    // Starts putting one saved item on (IzaberiItem with the entry's name and category).
    std::function<void(const std::string& itemName, std::int32_t category)> putOn;
    // Runs once every saved item was started: the start-up of the dress-up screen ends.
    std::function<void()> finish;
    // Given the saved items before the first goes on, so that what they need is read meanwhile.
    std::function<void(const std::vector<struct_ItemDressed>& items)> readAhead;
};

Routine restoreOutfit(OutfitRestoreSteps steps, RoutineHandle hidingRules = {});

}  // namespace atelier
