/*
 * Turns the doll's present state into a value that can be compared and kept, and translates
 * between catalogue places and look keys. A capture goes from the saved entry's name to a place,
 * then to an item and its key, and asks the slot's object whether it shows; findLookItem leads
 * from a key back to a place. Places are list positions, so they hold only until Parser's category
 * list changes.
 */
#include "dressing/outfit_snapshot.h"

#include "catalogue/main_class.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

constexpr int kBagSlot = 4;
constexpr int kFirstMaterialSlot = 9;  // make-up, eyes and skin tone have no object of their own

// "item_12" saved with category 3 gives the place {3, 12}. The range is not checked here; itemAt
// does that.
std::optional<ItemPlace> placeOf(const struct_ItemDressed& entry) {
    constexpr std::string_view prefix = "item_";
    if (!startsWith(entry.itemName, prefix)) return std::nullopt;
    const std::optional<int> position = parseInt(std::string_view(entry.itemName).substr(prefix.size()));
    if (!position) return std::nullopt;
    return ItemPlace{entry.category, *position};
}

bool objectShows(const SceneObject* object) {
    return object && object->activeSelf() && !object->name().starts_with("empty");
}

// A garment the doll wears that the saved outfit does not name (her own hair, which the first start
// leaves out of the file): the first catalogue item of the slot with the same model.
const struct_Item* itemOfModel(const std::string& model, int slot) {
    // Colourways that share a model cannot be told apart here, so the first in catalogue order
    // stands for them.
    for (const Category& category : Parser::listCategories)
        for (const auto& item : category.listItems)
            if (item->layerIndex == slot && item->model == model) return item.get();
    return nullptr;
}

}  // namespace

std::string lookKey(const struct_Item& item) {
    const size_t dot = item.thumbnail.rfind('.');
    return dot == std::string::npos ? item.thumbnail : item.thumbnail.substr(0, dot);
}

// The pointer is borrowed: the catalogue's list owns the item.
const struct_Item* itemAt(ItemPlace place) {
    const auto& categories = Parser::listCategories;
    if (place.category < 0 || place.category >= int(categories.size())) return nullptr;
    const auto& items = categories[size_t(place.category)].listItems;
    if (place.position < 0 || place.position >= int(items.size())) return nullptr;
    return items[size_t(place.position)].get();
}

std::optional<ItemPlace> findLookItem(std::string_view key, int slot) {
    const auto& categories = Parser::listCategories;
    for (size_t c = 0; c < categories.size(); ++c) {
        const auto& items = categories[c].listItems;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i]->layerIndex == slot && lookKey(*items[i]) == key) return ItemPlace{int(c), int(i)};
        }
    }
    return std::nullopt;
}

// Slot objects are found by index, so their list has to be complete: while IzaberiItem waits for
// the end of the frame, its slot is missing and later ones stand one index lower.
OutfitSnapshot captureOutfit(const MainClass& main) {
    OutfitSnapshot snapshot;
    const auto& dressed = Parser::listItemDressed;
    for (int slot = 0; slot < Parser::kSlotCount && slot < int(dressed.size()); ++slot) {
        const std::optional<ItemPlace> place = placeOf(dressed[size_t(slot)]);
        const struct_Item* item = place ? itemAt(*place) : nullptr;
        const SceneObject* worn =
            slot < int(main.listSceneObject.size()) ? main.listSceneObject[size_t(slot)] : nullptr;
        // Works because IzaberiItem names the object it puts on after its model.
        if (!item && objectShows(worn)) item = itemOfModel(worn->name(), slot);
        if (!item) continue;
        OutfitSlot& entry = snapshot.slots[size_t(slot)];
        entry.item = lookKey(*item);
        if (slot >= kFirstMaterialSlot) {
            entry.shown = true;
        } else if (slot < int(main.listSceneObject.size())) {
            entry.shown = objectShows(main.listSceneObject[size_t(slot)]);
        }
    }
    if (snapshot.slots[kBagSlot].shown && kBagSlot < int(main.listSceneObject.size())) {
        // No null check is needed: the bag slot is marked shown only after objectShows found an
        // object there.
        const SceneObject* parent = main.listSceneObject[kBagSlot]->parent();
        snapshot.bagHolder = parent ? parent->name() : std::string{};
    }
    return snapshot;
}

// Putting a dress on over a top and trousers, with `except` 3, gives {1, 2}. A slot whose item was
// swapped but still shows is not listed.
std::vector<int> slotsTakenOff(const OutfitSnapshot& before, const OutfitSnapshot& after, int except) {
    std::vector<int> taken;
    for (int slot = 0; slot < Parser::kSlotCount; ++slot) {
        if (slot == except) continue;
        if (before.slots[size_t(slot)].shown && !after.slots[size_t(slot)].shown) taken.push_back(slot);
    }
    return taken;
}

}  // namespace atelier
