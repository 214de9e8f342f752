/*
 * Chooses which of two models a hair item shows, by whether an active hat object is in the hat
 * slot, and swaps the hair object when that choice changes. The saved outfit supplies the hair
 * item, while the names of the slot objects tell which models are on the doll now. Those names
 * therefore have to stay equal to the model names.
 */
#include "dressing/hair_under_hat.h"

#include <memory>

#include "catalogue/catalogue_items.h"
#include "catalogue/main_class.h"
#include "catalogue/parser.h"
#include "dressing/hide_part_of_girl.h"
#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

constexpr int kHairSlot = 0;
constexpr int kHatSlot = 8;

// The hair item of the saved outfit, or none (the slot is empty or names no visible item).
const struct_Item* wornHairItem() {
    // The hair slot is 0, so a list with one entry is enough for the index below.
    if (Parser::listItemDressed.empty()) return nullptr;
    const struct_ItemDressed& entry = Parser::listItemDressed[kHairSlot];
    // "item_7" splits into "item" and "7" and gives position 7; "null" has a single field and so
    // gives no position.
    const auto fields = split(entry.itemName, "_");
    const std::optional<int> position = fields.size() > 1 ? parseInt(fields[1]) : std::nullopt;
    const auto& categories = Parser::listCategories;
    if (!position || entry.category < 0 || entry.category >= int(categories.size())) return nullptr;
    const auto& items = categories[size_t(entry.category)].listItems;
    if (*position < 0 || *position >= int(items.size())) return nullptr;
    const struct_Item* item = items[size_t(*position)].get();
    // A valid position can still lead to an item of another layer, which must not pass for hair.
    return item && item->layerIndex == kHairSlot ? item : nullptr;
}

}  // namespace

bool isHatModel(std::string_view model) {
    return model.find("_Sesir") != std::string_view::npos;
}

std::string underHatModel(std::string_view hairModel) {
    return std::string(hairModel) + std::string(kUnderHatSuffix);
}

std::string_view ownHairModel(std::string_view shown) {
    return shown.ends_with(kUnderHatSuffix) ? shown.substr(0, shown.size() - kUnderHatSuffix.size()) : shown;
}

std::string MainClass::shownModel(const struct_Item& item) {
    // The size test for slot 8 also covers the hair slot, which callers index as 0.
    if (item.layerIndex != kHairSlot || listSceneObject.size() <= size_t(kHatSlot)) return item.model;
    const SceneObject* hat = listSceneObject[kHatSlot];
    if (!hat || !hat->activeSelf() || !isHatModel(hat->name())) return item.model;
    // The models list names every model the generator wrote: a style without a low model is not
    // looked for among the files.
    const std::string low = underHatModel(item.model);
    if (!HidePartOfGirl::getListOfModelsPart(low)) return item.model;
    // A low model that is listed but cannot be loaded falls back to the item's own model.
    return engine().assets().templateObject("FBX/" + low) ? low : item.model;
}

void MainClass::fitHairToHat() {
    if (listSceneObject.size() <= size_t(kHatSlot)) return;
    SceneObject* hair = listSceneObject[kHairSlot];
    const struct_Item* item = wornHairItem();
    // The doll's own hair, before an outfit names one, stays as the scene has it.
    if (!hair || !item || ownHairModel(hair->name()) != item->model) return;
    const std::string wanted = shownModel(*item);
    // With the right model already shown nothing is rebuilt, so repeated calls are cheap.
    if (hair->name() == wanted) return;
    std::shared_ptr<const SceneObject> model = engine().assets().templateObject("FBX/" + wanted);
    if (!model) {
        log::warn(str("fitHairToHat: no model FBX/", wanted, "; the hair stays as it is"));
        return;
    }
    SceneObject* shown = scene().instantiate(*model);
    // Later calls recognise the model by this name, both in the comparison above and when the
    // suffix is stripped.
    shown->setName(model->name());
    shown->setLayer(hair->layer());
    for (SceneObject* child : shown->children())
        child->setLayer(hair->layer());
    const std::shared_ptr<Texture> texture =
        item->texture.empty() ? nullptr : engine().assets().texture("GenTextures/" + item->texture);
    placeGarment(*shown, *item, texture);
    shown->setActive(hair->activeSelf());
    // The old hair goes only after its layer and active state have been copied, and the slot is
    // repointed at once so that it does not keep a destroyed object.
    scene().destroy(hair);
    listSceneObject[kHairSlot] = shown;
    engine().assets().releaseUnused();
}

}  // namespace atelier
