// Opening a category and tapping an item: the pressed category button slides away, the list is
// rebuilt for the category and slides in, and only when the button's animation is over may the
// player open another category. A tapped free item goes on the doll; any other shows its tile's
// buy button.
#include "browser/horizontal_multy_scroll.h"
#include "browser/item_filter.h"
#include "browser/quad_item.h"
#include "catalogue/main_class.h"
#include "catalogue/parser.h"
#include "engine/anim/animation_player.h"
#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game_services/named_calls.h"
#include "game_services/panel_clips.h"
#include "game_services/sound_manager.h"

namespace atelier {
namespace {

constexpr const char* kButtonClip = "dugme pretisnuto nestalo";
constexpr const char* kListClip = "anim_scrollHolder";
constexpr const char* kGiftCard = "Kartica pokloni_2";
constexpr const char* kGiftClip = "Inapp izlazi";
constexpr int kTilesInColumn = 30;
// The category whose items go into the accessory slots; only it shows the reset panel.
constexpr int kAccessories = 4;
constexpr const char* kResetPanelClip = "Reset idugmici izlaze";

// Leaving the accessories takes their reset panel out through its clip, whose end switches it off
// (ResetDugmici). A panel that is off or already leaving is left as it is.
void takeResetPanelOut(SceneObject* panel) {
    if (!panel || !panel->activeSelf()) return;
    AnimationPlayer* player = playerOf(panel);
    const AnimationState* state = player ? player->state(kResetPanelClip) : nullptr;
    if (state && state->speed == -1 && player->isPlaying(kResetPanelClip)) return;
    playFrom(panel, kResetPanelClip, 0.99999f, -1);
}

SceneObject* categoryButton(const MainClass& main, int index) {
    if (index < 0 || index >= int(main.lisCategoryButtons.size())) return nullptr;
    return main.lisCategoryButtons[size_t(index)];
}

}  // namespace

void MainClass::itemClecked(int ind) {
    log::info(str("Dobili smo event ", ind));
    if (currentCategory < 0 || currentCategory >= int(Parser::listCategories.size())) return;
    if (isApplyingOutfit) return;  // a whole outfit is going on; its end is the next step
    const auto& items = Parser::listCategories[size_t(currentCategory)].listItems;
    if (ind < 0 || ind >= int(items.size())) return;
    const std::shared_ptr<struct_Item>& item = items[size_t(ind)];
    if (item->isFree) {
        SoundManager::PlayClick();
        if (scroller) scroller->resetBuyRendererInScrolls();
        setAllSpeed(0);
        startRoutine("IzaberiItem", IzaberiItem("item_" + std::to_string(ind), currentCategory));
        return;
    }
    // The tile of a filtered list that shows the item sits at the item's row.
    const int row = ItemFilter::rowOf(ind);
    SceneObject* tile = scene().find("item0_" + std::to_string(row % kTilesInColumn));
    if (auto* quad = componentOf<QuadItem>(tile)) quad->showBuyButton(item);
}

Routine MainClass::UbaciKategoriju(int index) {
    bool isCategoryLessZero = false;
    if (auto* trail = playerOf(go_TrailCategory)) trail->play();
    isFreeToTapCategory = false;
    log::debug(str("index dugmeta: ", index));
    log::debug(str("Ubaci kategoriju: ", lisCategoryButtons.size()));

    SceneObject* listPanel = scroller ? scroller->go_scrollHolder : nullptr;
    const bool listWasOpen = isItemListOpen;
    isItemListOpen = true;
    if (currentCategory < 0) {
        if (auto* panel = playerOf(listPanel)) panel->play();
        isCategoryLessZero = true;
    } else if (listWasOpen) {
        // A closed list brought its category's button back already.
        playFrom(categoryButton(*this, currentCategory), kButtonClip, 1, -1);
    }
    if (currentCategory == kAccessories && index != kAccessories) takeResetPanelOut(resetAccessories);
    currentCategory = index;
    Parser::currentCategory = index;
    SceneObject* go_tempKategorija = categoryButton(*this, index);
    playFrom(go_tempKategorija, kButtonClip, 0, 1);

    co_await WaitForAnimation2(go_TrailCategory);
    if (scroller) {
        // The rows of the category under the filter chosen for it.
        const int size = ItemFilter::layOut(index);
        co_await scroller->startRoutine("setScroll", scroller->setScroll(size));
    }
    const bool photoModeOpen = screenShotClose && screenShotClose->getComponent<Renderer>() &&
                               screenShotClose->getComponent<Renderer>()->enabled();
    if (!isCategoryLessZero && !photoModeOpen) queueForward(listPanel, kListClip);
    co_await WaitForAnimation(go_tempKategorija);
    engine().assets().releaseUnused();
}

void MainClass::ResetCategory() {
    // A list the player closed stays closed: the new items show the next time it opens.
    if (currentCategory >= 0 && isItemListOpen)
        startRoutine("UbaciKategoriju", UbaciKategoriju(currentCategory));
    SoundManager::PlayPopout();
    SceneObject* card = scene().find(kGiftCard);
    callByName(card, "setMaterials");
    playFrom(card, kGiftClip, 0, 1);
}

Routine MainClass::WaitForAnimation2(SceneObject* go) {
    co_await nextFrame();
    while (playerOf(go) && playerOf(go)->isPlaying())
        co_await nextFrame();
    log::debug("WaitForAnimation2 is over");
}

Routine MainClass::WaitForAnimation(SceneObject* go) {
    co_await nextFrame();
    while (playerOf(go) && playerOf(go)->isPlaying())
        co_await nextFrame();
    isFreeToTapCategory = true;
    log::debug("WaitForAnimation is over");
}

}  // namespace atelier
