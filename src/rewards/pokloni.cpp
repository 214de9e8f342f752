/*
 * Shows the gift card up to twice for one release: first with the released batch, then as a teaser
 * of the next one. setMaterials fills the first showing; ClosePokloni plays the clip backward, and
 * when its event at time 0 reaches OpenEvent, the card is either refilled through setNextMaterials
 * and played forward again, or it is finished. The clock's renderer is the state between the two:
 * off means that a teaser may still follow, on means that the teaser has just been dismissed.
 */
#include "rewards/pokloni.h"

#include <algorithm>

#include "catalogue/parser.h"
#include "engine/anim/animation_player.h"
#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "localization/language_manager.h"
#include "localization/text_mesh_extensions.h"
#include "screen/sound_manager.h"

namespace atelier {
namespace {

constexpr size_t kShownItems = 3;
constexpr size_t kExtensionLength = 4;  // ".png"

SceneObject* childOf(SceneObject& card, const char* name) {
    SceneObject* child = card.findChild(name);
    if (!child) log::warn(str("Pokloni: \"", card.name(), "\" has no child \"", name, "\""));
    return child;
}

TextLabel* labelOf(SceneObject* object) {
    return componentOf<TextLabel>(object);
}

// The label's text, fitted into its box from a small start so that it only ever grows to fit.
void showFitted(SceneObject* object, const std::string& text) {
    TextLabel* label = labelOf(object);
    if (!label) return;
    label->setText(text);
    label->setCharacterSize(0.01f);
    TextMeshExtensions::AdjustFontSize(*label, true, true);
}

}  // namespace

void Pokloni::awake() {
    item1 = childOf(object(), "Item1");
    item2 = childOf(object(), "Item2");
    item3 = childOf(object(), "Item3");
    sat = childOf(object(), "Kartica pokloni_0");
    textGore = childOf(object(), "textGore");
    textDole = childOf(object(), "textDole");
    // A child that was not found goes in as null, so the tiles after it keep their places in the
    // list.
    listItem.push_back(item1);
    listItem.push_back(item2);
    listItem.push_back(item3);
}

void Pokloni::onDestroy() {
    // A card of an earlier run must not keep the first entries.
    std::erase_if(listItem,
                  [this](SceneObject* item) { return item == item1 || item == item2 || item == item3; });
}

void Pokloni::setMaterials() {
    // The clock goes off first because setNextMaterials reuses this method and turns it on
    // afterwards; with the clock left on, OpenEvent would take the first showing for the teaser.
    setRendererEnabled(sat, false);
    showFitted(textGore, LanguageManager::greatNewItems);
    showFitted(textDole, "");
    log::info(str("setMaterials()    : ", Parser::materials.size()));
    if (Parser::materials.size() < kShownItems)
        log::warn(str("Pokloni: the batch lists ", Parser::materials.size(),
                      " thumbnails; the other tiles keep theirs"));

    const size_t count = std::min({kShownItems, Parser::materials.size(), listItem.size()});
    for (size_t i = 0; i < count; ++i) {
        const std::string& thumbnail = Parser::materials[i];
        // "a.png" (5 characters) becomes "ThumbMaterial/a"; ".png" alone (4) would leave an empty
        // name and is skipped. The cut goes by length, not by the ending itself.
        if (thumbnail.size() <= kExtensionLength) {
            log::warn(str("Pokloni: '", thumbnail, "' names no thumbnail"));
            continue;
        }
        const std::string path = "ThumbMaterial/" + thumbnail.substr(0, thumbnail.size() - kExtensionLength);
        auto material = engine().assets().material(path);
        auto* renderer = componentOf<Renderer>(listItem[i]);
        if (material && renderer) renderer->setMaterial(std::move(material));
    }
}

bool Pokloni::setNextMaterials() {
    Parser::SetNextMaterials();
    if (Parser::materials.empty()) {
        log::info(str("11111111111111111111111   if(Parser.materials.Count = ", Parser::materials.size()));
        return false;
    }
    setMaterials();
    // The clock and both texts come after setMaterials, which has just set them for a first
    // showing.
    setRendererEnabled(sat, true);
    showFitted(textGore, LanguageManager::moreItems);
    // Joined in reading order, so that the dots follow the words in Arabic too.
    showFitted(textDole,
               LanguageManager::displayText(LanguageManager::logicalText(LanguageManager::coming) + " ...."));
    return true;
}

void Pokloni::ClosePokloni() {
    SoundManager::PlayClick();
    // The speed of -1 is what OpenEvent looks for when the clip gets back to its start.
    if (auto* player = object().getComponent<AnimationPlayer>()) player->playFrom(kClip, 0.99999f, -1);
}

void Pokloni::OpenEvent() {
    auto* player = object().getComponent<AnimationPlayer>();
    AnimationState* state = player ? player->state(kClip) : nullptr;
    // The event sits at time 0, where the forward play also begins; a speed of -1 tells that the
    // card has left rather than started to come in.
    if (!state || state->speed != -1) return;
    if (rendererEnabled(sat)) {
        Parser::isInterfaceBusy = false;
        return;
    }
    if (!setNextMaterials()) {
        // No teaser follows (the last batch is out): the card is gone for good.
        Parser::isInterfaceBusy = false;
        return;
    }
    SoundManager::PlayPopout();
    player->stop(kClip);
    // Parser::isInterfaceBusy stays set between the two showings, so a waiting daily reward cannot
    // slip in before the teaser.
    player->playFrom(kClip, 0, 1);
}

void Pokloni::setFont(const std::string& fontPath) {
    auto font = engine().assets().font(fontPath);
    if (!font) {
        log::warn(str("Pokloni: no font at '", fontPath, "'; the card keeps its font"));
        return;
    }
    for (SceneObject* text : {textGore, textDole})
        if (TextLabel* label = labelOf(text)) label->setFont(font);
}

}  // namespace atelier
