// WearOutfit: a whole outfit at once (an undo, a redo, a randomize). The items go on through
// IzaberiItem in slot order, as the restore puts them on, so that a dress put on after a top takes
// the top off by the same layer exclusions and the hiding rules count every garment; slots that
// already hold the right item are left alone. What the outfit shows or hides is set last, and the
// saved outfit is written once, with the whole outfit.
#include <optional>

#include "catalogue/main_class.h"
#include "catalogue/parser.h"
#include "dressing/hide_part_of_girl.h"
#include "dressing/outfit_snapshot.h"
#include "dressing/reset_dugmici.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

constexpr int kModelSlots = 9;  // slots 9 to 11 change the doll's materials and have no object
constexpr int kHair = 0, kTop = 1, kBottom = 2, kDress = 3, kShoes = 5;

// Slots the player can never empty: an outfit without them keeps what the doll has (hair, shoes,
// make-up, eyes, skin tone, and a top and bottom unless a dress takes their place).
bool keepsWhatTheDollHas(const OutfitSnapshot& outfit, int slot) {
    if (!outfit.slots[size_t(slot)].item.empty()) return false;
    if (slot == kHair || slot == kShoes || slot >= kModelSlots) return true;
    return (slot == kTop || slot == kBottom) && !outfit.slots[kDress].shown;
}

struct_ItemDressed entryFor(std::optional<ItemPlace> place) {
    if (!place) return {"null", 0};
    return {"item_" + std::to_string(place->position), place->category};
}

// Shows or hides a slot's object, with the body parts under it, as the layer exclusions do.
void setShown(SceneObject* object, bool shown) {
    if (!object || object->name().starts_with("empty") || object->activeSelf() == shown) return;
    if (shown) {
        HidePartOfGirl::Disable(object->name());
        object->setActive(true);
    } else {
        HidePartOfGirl::Enable(object->name());
        object->setActive(false);
    }
}

}  // namespace

Routine MainClass::WearOutfit(OutfitSnapshot outfit) {
    if (Parser::listItemDressed.size() < size_t(Parser::kSlotCount)) {
        log::warn("WearOutfit: the saved outfit is not loaded yet; nothing changes");
        co_return;
    }
    isApplyingOutfit = true;
    outfitLeftOut.clear();
    std::vector<std::optional<ItemPlace>> places(Parser::kSlotCount);
    for (int slot = 0; slot < Parser::kSlotCount; ++slot) {
        const OutfitSlot& wanted = outfit.slots[size_t(slot)];
        if (wanted.item.empty()) continue;
        const std::optional<ItemPlace> place = findLookItem(wanted.item, slot);
        const struct_Item* item = place ? itemAt(*place) : nullptr;
        if (!item || !item->isFree) {
            // Wearing an outfit never buys anything: the item is left out, as if the outfit had
            // nothing in its slot.
            const std::string line =
                str("WearOutfit: ", wanted.item, item ? " is not owned" : " is not in the catalogue",
                    "; left out of slot ", slot);
            if (item) {
                log::info(line);
            } else {
                log::warn(line);  // an outdated or a stranger's outfit
            }
            outfitLeftOut.push_back(wanted.item);
            outfit.slots[size_t(slot)] = {};
            continue;
        }
        places[size_t(slot)] = place;
    }

    // The doll's own garment that the saved outfit leaves unnamed (her hair at the first start)
    // stays on, and unnamed, where the outfit names the item of its model.
    std::vector<bool> ownGarment(Parser::kSlotCount, false);
    for (int slot = 0; slot < kModelSlots && slot < int(listSceneObject.size()); ++slot) {
        const struct_Item* item = places[size_t(slot)] ? itemAt(*places[size_t(slot)]) : nullptr;
        const SceneObject* worn = listSceneObject[size_t(slot)];
        ownGarment[size_t(slot)] = item && worn && worn->activeSelf() && worn->name() == item->model &&
                                   Parser::listItemDressed[size_t(slot)].itemName == "null";
    }
    for (int slot = 0; slot < Parser::kSlotCount; ++slot) {
        if (!places[size_t(slot)] || ownGarment[size_t(slot)]) continue;
        const struct_ItemDressed entry = entryFor(places[size_t(slot)]);
        if (Parser::listItemDressed[size_t(slot)] == entry) continue;
        co_await startRoutine("IzaberiItem", IzaberiItem(entry.itemName, entry.category));
    }

    for (int slot = 0; slot < kModelSlots && slot < int(listSceneObject.size()); ++slot) {
        if (!places[size_t(slot)] && keepsWhatTheDollHas(outfit, slot)) continue;
        const bool shown = places[size_t(slot)] && outfit.slots[size_t(slot)].shown;
        setShown(listSceneObject[size_t(slot)], shown);
        if (auto child = ResetDugmici::buttonOfSlot(slot); child && resetAccessories)
            setRendererEnabled(resetAccessories->child(*child), shown);
    }
    for (int slot = 0; slot < Parser::kSlotCount; ++slot) {
        if (!places[size_t(slot)] && keepsWhatTheDollHas(outfit, slot)) continue;
        if (ownGarment[size_t(slot)]) continue;
        Parser::listItemDressed[size_t(slot)] = entryFor(places[size_t(slot)]);
    }
    Parser::SaveListItem();
    fitHairToHat();  // the outfit may have shown or hidden a hat
    isApplyingOutfit = false;
}

}  // namespace atelier
