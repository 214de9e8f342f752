/*
 * Copies the present outfit and overwrites its unlocked slots: first hair, shoes, make-up and
 * eyes, then the dress or top and bottom, then the accessories. Roll answers what is locked and
 * draws from the owned items. The order and number of draws decide the result, so moving a step
 * changes what a given dice state produces.
 */
#include "dressing/random_outfit.h"

#include <string>
#include <vector>

namespace atelier {
namespace {

constexpr int kHair = 0, kTop = 1, kBottom = 2, kDress = 3, kShoes = 5, kMakeUp = 9, kEyes = 10;
constexpr int kAccessories[] = {4, 6, 7, 8};

// Keeps references to the locks and the dice, so both must outlive it, and each draw advances the
// caller's generator.
class Roll {
public:
    Roll(const std::set<int>& locked, std::mt19937& dice) : locked_(locked), dice_(dice) {}

    bool locked(int slot) const { return locked_.count(slot) > 0; }
    bool coin() { return (dice_() & 1u) != 0; }

    // A random owned item of the slot, shown; empty when the slot has none.
    OutfitSlot pick(int slot) {
        // With five keys a draw of 13 takes index 3. The empty check also keeps the remainder from
        // dividing by zero, and then no draw is used.
        const std::vector<std::string> keys = owned(slot);
        if (keys.empty()) return {};
        return {keys[dice_() % keys.size()], true};
    }
    bool hasItems(int slot) const { return !owned(slot).empty(); }

private:
    static std::vector<std::string> owned(int slot) {
        std::vector<std::string> keys;
        for (const Category& category : Parser::listCategories) {
            for (const auto& item : category.listItems)
                if (item->layerIndex == slot && item->isFree) keys.push_back(lookKey(*item));
        }
        return keys;
    }

    const std::set<int>& locked_;
    std::mt19937& dice_;
};

void rollBody(OutfitSnapshot& out, Roll& roll) {
    if (roll.locked(kDress)) return;
    const bool halfLocked = roll.locked(kTop) || roll.locked(kBottom);
    const bool halvesExist = roll.hasItems(kTop) && roll.hasItems(kBottom);
    // A locked top or bottom rules the dress out. Otherwise, if dresses are owned, the coin
    // decides only when both halves are owned too; with either half lacking, the dress is taken
    // without using a draw.
    const bool dress = !halfLocked && roll.hasItems(kDress) && (!halvesExist || roll.coin());
    auto& slots = out.slots;
    if (dress) {
        slots[kDress] = roll.pick(kDress);
        // Emptied, not just hidden, so no old top or bottom remains under the new dress.
        slots[kTop] = {};
        slots[kBottom] = {};
        return;
    }
    slots[kDress] = {};
    for (int half : {kTop, kBottom}) {
        OutfitSlot& slot = slots[size_t(half)];
        if (roll.locked(half)) {
            slot.shown = !slot.item.empty();  // no dress is left to take it off
        } else {
            slot = roll.pick(half);
        }
    }
}

}  // namespace

OutfitSnapshot randomOutfit(const OutfitSnapshot& now, const std::set<int>& lockedSlots, std::mt19937& dice) {
    OutfitSnapshot out = now;
    Roll roll(lockedSlots, dice);
    for (int slot : {kHair, kShoes, kMakeUp, kEyes})
        if (!roll.locked(slot)) out.slots[size_t(slot)] = roll.pick(slot);
    rollBody(out, roll);
    for (int slot : kAccessories)
        if (!roll.locked(slot)) out.slots[size_t(slot)] = roll.coin() ? roll.pick(slot) : OutfitSlot{};
    out.bagHolder.clear();  // the bag's model decides it when the bag goes on
    return out;
}

// A category holding items of slots 1 and 3 gives {1, 3}; an index out of range gives an empty
// set.
std::set<int> slotsOfCategory(int category) {
    std::set<int> slots;
    if (category < 0 || category >= int(Parser::listCategories.size())) return slots;
    for (const auto& item : Parser::listCategories[size_t(category)].listItems)
        slots.insert(item->layerIndex);
    return slots;
}

}  // namespace atelier
