// Layers that exclude each other, and the accessory reset panel. Taking a slot off makes its
// object inactive and leaves it in its slot, so that it can come back; only a new model in the
// slot destroys the old one.
#include <optional>

#include "catalogue/main_class.h"
#include "catalogue/parser.h"
#include "dressing/hide_part_of_girl.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "game_services/sound_manager.h"

namespace atelier {
namespace {

constexpr int kFullBodySlot = 3;

struct AccessoryButton {
    int slot;
    int child;  // of the reset panel
};

// The reset buttons "DUGMICI dressup malecki_11" to "_14", in the panel's child order.
std::optional<AccessoryButton> accessoryButton(int number) {
    switch (number) {
        case 11:
            return AccessoryButton{8, 0};
        case 12:
            return AccessoryButton{7, 1};
        case 13:
            return AccessoryButton{6, 2};
        case 14:
            return AccessoryButton{4, 3};
        default:
            return std::nullopt;
    }
}

void hideButton(SceneObject* panel, int child) {
    SceneObject* button = panel ? panel->child(child) : nullptr;
    setRendererEnabled(button, false);
}

}  // namespace

void MainClass::DeselectOthers(const struct_Item& item) {
    if (!item.listTypeToDisabled) return;
    for (const std::string& entry : *item.listTypeToDisabled) {
        const auto fields = split(entry, "_");
        const std::optional<int> slot = fields.size() > 1 ? parseInt(fields[1]) : std::nullopt;
        if (!slot || *slot < 0 || *slot >= int(listSceneObject.size()) || !listSceneObject[size_t(*slot)]) {
            log::warn(str("DeselectOthers: '", entry, "' names no layer slot"));
            continue;
        }
        SceneObject* taken = listSceneObject[size_t(*slot)];
        if (!taken->activeSelf()) {
            log::info("TEST vec je neaktivan");
            continue;
        }
        HidePartOfGirl::Enable(taken->name());
        taken->setActive(false);
        if (*slot != kFullBodySlot || isIncialSetItem || isApplyingOutfit) continue;

        Parser::AddListItem("null", 0, kFullBodySlot);
        // Taking the full-body item off with one half brings the other half back.
        const int otherHalf = item.layerIndex == 1 ? 2 : item.layerIndex == 2 ? 1 : -1;
        if (otherHalf < 0 || otherHalf >= int(listSceneObject.size())) continue;
        SceneObject* half = listSceneObject[size_t(otherHalf)];
        if (half && !half->activeSelf()) {
            HidePartOfGirl::Disable(half->name());
            half->setActive(true);
        }
    }
}

void MainClass::SetResetDugmiciAccessories() {
    for (AccessoryButton button :
         {AccessoryButton{8, 0}, AccessoryButton{7, 1}, AccessoryButton{6, 2}, AccessoryButton{4, 3}}) {
        SceneObject* held =
            button.slot < int(listSceneObject.size()) ? listSceneObject[size_t(button.slot)] : nullptr;
        if (!held || !held->activeSelf() || held->name().starts_with("empty"))
            hideButton(resetAccessories, button.child);
    }
    if (resetAccessories) resetAccessories->setActive(false);
}

void MainClass::ResetAccessory(int buttonNumber) {
    SoundManager::PlayClick();
    const std::optional<AccessoryButton> button = accessoryButton(buttonNumber);
    if (!button) return;
    hideButton(resetAccessories, button->child);
    SceneObject* held =
        button->slot < int(listSceneObject.size()) ? listSceneObject[size_t(button->slot)] : nullptr;
    if (!held || !held->activeSelf()) return;
    HidePartOfGirl::Enable(held->name());
    held->setActive(false);
    fitHairToHat();
    Parser::AddListItem("null", 0, button->slot);
    if (outfitChanged) outfitChanged(button->slot);
}

}  // namespace atelier
