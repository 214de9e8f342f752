// IzaberiItem: puts one catalogue item on the doll. A model item swaps its model into its layer
// slot at the end of the frame in which it started; a make-up, eye or skin item changes the doll's
// shared materials on the next frame. The saved outfit records a model item once its model is on
// the doll: one whose model does not load leaves the slot and the saved outfit as they were, and
// the player is told.
#include <array>

#include "bridge/system_messaging.h"
#include "catalogue/main_class.h"
#include "catalogue/parser.h"
#include "dressing/hide_part_of_girl.h"
#include "dressing/reset_dugmici.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_player.h"
#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/material.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/physics.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "localization/language_manager.h"

namespace atelier {
namespace {

constexpr int kBagSlot = 4;
constexpr int kMakeUpSlot = 9;
constexpr int kEyesSlot = 10;
constexpr int kSkinSlot = 11;
constexpr float kBagScale = 0.38f;

std::optional<int> itemPosition(const std::string& name) {
    const auto fields = split(name, "_");
    return fields.size() > 1 ? parseInt(fields[1]) : std::nullopt;
}

std::shared_ptr<struct_Item> visibleItem(int category, int position) {
    const auto& categories = Parser::listCategories;
    if (category < 0 || category >= int(categories.size())) return nullptr;
    const auto& items = categories[size_t(category)].listItems;
    if (position < 0 || position >= int(items.size())) return nullptr;
    return items[size_t(position)];
}

Color withAlpha(const Color& rgb, float alpha) {
    return Color{rgb.r, rgb.g, rgb.b, alpha};
}

void tint(Material& material, const std::shared_ptr<Texture>& texture, const struct_Item& item, Color main,
          Color decal) {
    material.setMainTexture(texture);
    material.setMainTextureScale(Vec2(float(item.scaleTiling)));
    material.setMainColor(main);
    material.setColor("_DecalColor", decal);
}

Material* ownMaterial(SceneObject* object) {
    Renderer* renderer = componentOf<Renderer>(object);
    return renderer ? renderer->material() : nullptr;
}

void putOnWaterLayer(SceneObject& object) {
    const int water = layerFromName("Water");
    object.setLayer(water);
    for (SceneObject* child : object.children())
        child->setLayer(water);
}

}  // namespace

std::optional<std::string> MainClass::itemModelPath(const std::string& name, int category) const {
    const std::optional<int> position = itemPosition(name);
    const std::shared_ptr<struct_Item> item = position ? visibleItem(category, *position) : nullptr;
    if (!item || item->layerIndex < 0 || item->layerIndex >= kMakeUpSlot) return std::nullopt;
    return "FBX/" + item->model;
}

Routine MainClass::IzaberiItem(std::string name, int kategorija) {
    // A whole outfit going on (the restore, WearOutfit) names each item's own category and is
    // recorded once, at its end.
    const bool restoring = isIncialSetItem || isApplyingOutfit;
    const std::optional<int> position = itemPosition(name);
    const std::shared_ptr<struct_Item> tempItem =
        position ? visibleItem(restoring ? kategorija : currentCategory, *position) : nullptr;
    if (!tempItem) {
        log::warn(
            str("IzaberiItem: no item ", name, " in category ", restoring ? kategorija : currentCategory));
        setAllSpeed(1);
        co_return;
    }
    const int slot = tempItem->layerIndex;

    if (auto child = ResetDugmici::buttonOfSlot(slot); child && resetAccessories) {
        if (SceneObject* button = resetAccessories->child(*child))
            if (auto* renderer = button->getComponent<Renderer>()) renderer->setEnabled(true);
    }

    if (slot >= kMakeUpSlot) {
        // A face or skin item always goes on (a missing texture only clears the old one).
        if (!restoring) {
            Parser::AddListItem(name, kategorija, slot);
            ZoomGirlIn(0);
        }
        co_await nextFrame();
        finishDollMaterial(slot, *tempItem);
        if (!restoring && outfitChanged) outfitChanged(slot);
        co_return;
    }
    if (slot < 0 || slot >= int(listSceneObject.size())) {
        log::warn(str("IzaberiItem: the doll has no layer slot ", slot, " for ", name));
        setAllSpeed(1);
        co_return;
    }

    // Chosen while every slot still holds its object: the hair's model depends on the hat's.
    const std::string modelPath = "FBX/" + shownModel(*tempItem);
    SceneObject* tempObj = listSceneObject[size_t(slot)];
    listSceneObject.erase(listSceneObject.begin() + slot);
    if (!restoring) markChange(slot);

    std::shared_ptr<const SceneObject> model = engine().assets().templateObject(modelPath);
    if (!model) {
        // The library has logged the file and why it gave nothing. The slot keeps its item and the
        // saved outfit stays as it was: an item is written there only once its model is on.
        listSceneObject.insert(listSceneObject.begin() + slot, tempObj);
        log::warn(modelPath + " ne posoji u resursima");
        // The tap that started this paused the idle animation; the doll must not stay frozen.
        setAllSpeed(1);
        if (!isIncialSetItem && SystemMessaging::Show)
            SystemMessaging::Show->RegularMessage(LanguageManager::itemNotPutOn);
        co_return;
    }
    SceneObject* temp = scene().instantiate(*model);
    temp->setActive(false);
    temp->setName(model->name());
    putOnWaterLayer(*temp);

    // A plain item names no texture: its material's texture is cleared, without a lookup to log.
    const std::shared_ptr<Texture> texture =
        tempItem->texture.empty() ? nullptr : engine().assets().texture("GenTextures/" + tempItem->texture);
    if (slot == kBagSlot) {
        placeBag(*temp, *tempItem, texture);
    } else {
        placeGarment(*temp, *tempItem, texture);
    }

    co_await endOfFrame();

    temp->setActive(true);
    setAllSpeed(1);
    if (tempObj && tempObj->activeSelf()) HidePartOfGirl::Enable(tempObj->name());
    if (tempObj) scene().destroy(tempObj);
    engine().assets().releaseUnused();
    listSceneObject.insert(listSceneObject.begin() + slot, temp);
    if (!restoring) Parser::AddListItem(name, kategorija, slot);
    DeselectOthers(*tempItem);
    HidePartOfGirl::Disable(temp->name());
    fitHairToHat();
    if (!restoring && outfitChanged) outfitChanged(slot);
}

// Particles and the camera mark a change the player made; the restore at start stays still.
void MainClass::markChange(int slot) {
    static const std::array<std::vector<int>, 9> bursts = {
        {{}, {1, 0}, {2}, {3, 0, 2}, {}, {5}, {6}, {7}, {}}};
    for (int emitter : bursts[size_t(slot)]) {
        if (emitter >= int(listParticles.size()) || !listParticles[size_t(emitter)]) continue;
        if (auto* particles = listParticles[size_t(emitter)]->getComponent<ParticleEmitter>())
            particles->emit(30);
    }
    if (slot == 3) {
        ZoomGirlOut();
    } else {
        ZoomGirlIn(slot);
    }
}

void MainClass::placeBag(SceneObject& bag, const struct_Item& item, const std::shared_ptr<Texture>& texture) {
    const std::string code = bag.name().size() >= 2 ? bag.name().substr(bag.name().size() - 2) : bag.name();
    log::info("numOfModel " + code);
    const bool onShoulder = code == "09" || code == "10" || code == "11";
    bag.setParent(onShoulder ? holderTorbicaRame : holderTorbicaRuka, false);
    bag.setLocalPosition(Vec3(0));
    bag.setLocalRotation(glm::identity<Quat>());
    bag.setLocalScale(Vec3(kBagScale));
    takeIdleWrap(&bag);
    if (Material* material = ownMaterial(&bag)) {
        tint(*material, texture, item, withAlpha(item.color, material->mainColor().a),
             withAlpha(item.colorDecal, material->color("_DecalColor").a));
    }
}

void MainClass::placeGarment(SceneObject& garment, const struct_Item& item,
                             const std::shared_ptr<Texture>& texture) {
    garment.setParent(doll, false);
    garment.setLocalPosition(Vec3(0));
    garment.setLocalScale(Vec3(1));

    const std::string coloured = garment.name().size() > 2 ? garment.name().substr(2) : std::string{};
    if (Material* material = ownMaterial(garment.findChild(coloured))) {
        float decalAlpha = 1;
        if (material->hasProperty("_DecalColor")) {
            log::debug(str("decal colour on ", coloured, " (", material->name(), ")"));
            decalAlpha = material->color("_DecalColor").a;
        }
        tint(*material, texture, item, withAlpha(item.color, material->mainColor().a),
             withAlpha(item.colorDecal, decalAlpha));
    } else if (Material* left = ownMaterial(garment.findChild(coloured + "_L"))) {
        const Color main = withAlpha(item.color, left->mainColor().a);
        const Color decal = withAlpha(item.colorDecal, left->color("_DecalColor").a);
        tint(*left, texture, item, main, decal);
        if (Material* right = ownMaterial(garment.findChild(coloured + "_R")))
            tint(*right, texture, item, main, decal);
    }

    takeIdleWrap(&garment);
    if (clip && doll) {
        auto* dollPlayer = doll->getComponent<AnimationPlayer>();
        auto* garmentPlayer = garment.getComponent<AnimationPlayer>();
        AnimationState* dollState = dollPlayer ? dollPlayer->state(clip->name) : nullptr;
        AnimationState* garmentState = garmentPlayer ? garmentPlayer->state(clip->name) : nullptr;
        if (dollState && garmentState) {
            garmentState->setNormalizedTime(dollState->normalizedTime());
            dollState->setNormalizedTime(garmentState->normalizedTime());
        }
    }
    if (doll) garment.setRotation(doll->rotation());
}

void MainClass::finishDollMaterial(int slot, const struct_Item& item) {
    AssetLibrary& assets = engine().assets();
    if (slot == kSkinSlot) {
        const Color skin = withAlpha(item.color, 1);
        if (matTelo) matTelo->setMainColor(skin);
        if (matGlava) matGlava->setMainColor(skin);
    } else if (slot == kEyesSlot) {
        if (matOci) matOci->setMainTexture(assets.texture("SminkaTexture/" + item.texture));
    } else if (slot == kMakeUpSlot) {
        if (matGlava) matGlava->setTexture("_DecalTex", assets.texture("SminkaTexture/" + item.texture));
    }
    setAllSpeed(1);
}

}  // namespace atelier
