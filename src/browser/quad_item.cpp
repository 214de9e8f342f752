/*
 * Puts a catalogue item on a tile and carries a purchase through its two taps. Index turns a row
 * into an item and refreshes picture, prices and badge. showBuyButton remembers the tapped item
 * and brings the button in, or, when it already shows, goes straight to KliknutAnimacijaGotova,
 * which tries to buy. The on/off state of the button's renderer is what tells the first tap from
 * the second, so code that switches it also changes what the next tap does.
 */
#include "browser/quad_item.h"

#include "browser/horizontal_multy_scroll.h"
#include "browser/item_filter.h"
#include "browser/main_camera.h"
#include "catalogue/catalogue_items.h"
#include "catalogue/item_keys.h"
#include "catalogue/parser.h"
#include "engine/anim/animation_player.h"
#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/engine.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game_services/game_engine.h"
#include "game_services/sound_manager.h"
#include "localization/language_manager.h"
#include "localization/text_mesh_extensions.h"

namespace atelier {
namespace {

constexpr const char* kBuyComesIn = "BUY izlazi";
constexpr const char* kBuyGoesAway = "Buy se sklanja";
constexpr int kCoinsBurst = 30;

void setActive(SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

void setText(SceneObject* object, const std::string& text) {
    if (auto* label = componentOf<TextLabel>(object)) label->setText(text);
}

void play(SceneObject* object, const char* clip) {
    if (auto* player = componentOf<AnimationPlayer>(object)) player->play(clip);
}

std::int32_t salePrice(std::int32_t price) {
    // The product is taken in 64 bits so that a large price cannot overflow, and the division
    // drops the fraction: 99 coins at 30 percent off is 70 * 99 / 100 = 69.
    return std::int32_t(std::int64_t(100 - Parser::onSalePercent) * price / 100);
}

}  // namespace

void QuadItem::awake() {
    findParts();
}

void QuadItem::findParts() {
    SceneObject& tile = object();
    cenaSpustena = tile.findChild("Cena spustena");
    cena = tile.findChild("Cena");
    buy = tile.findChild("BUY");
    buyPartikli = tile.findChild("coins buy");
    newBedz = tile.findChild("Kartica pokloni_1");
}

void QuadItem::remapReferences(const ObjectMap& map) {
    Component::remapReferences(map);
    // A tile copied before its creation step still points at the template's children.
    cenaSpustena = map.map(cenaSpustena);
    cena = map.map(cena);
    buy = map.map(buy);
    buyPartikli = map.map(buyPartikli);
    newBedz = map.map(newBedz);
}

void QuadItem::Index(std::int32_t value) {
    index = value;
    // Row and position differ under a filter: with rows {1, 3}, row 1 shows the item at position
    // 3. The position is kept because the purchase later hands it to the controller.
    itemPosition = ItemFilter::itemPosition(value);
    myItem = Parser::getItem(itemPosition);
    // No thumbnail (the blank item while no category is open): the tile keeps what it showed.
    if (!myItem || myItem->isBlank || myItem->thumbnail.empty()) return;
    showThumbnail(myItem->thumbnail);
    // Hiding comes before showPrices, which only switches things on. An owned item returns early
    // there and so ends up with no price.
    hideBuyAtOnce();
    showPrices(*myItem);
    setActive(newBedz, myItem->isNew);
}

void QuadItem::showThumbnail(const std::string& thumbnail) {
    // The last four characters are cut off below as the file extension, so "hat.png" gives
    // "ThumbMaterial/hat". A name of four characters or fewer would leave nothing to look up.
    if (thumbnail.size() <= 4) {
        log::warn(str("QuadItem: '", thumbnail, "' names no thumbnail; tile ", object().name(),
                      " keeps its picture"));
        return;
    }
    auto material = engine().assets().material("ThumbMaterial/" + thumbnail.substr(0, thumbnail.size() - 4));
    auto* renderer = object().getComponent<Renderer>();
    if (material && renderer) renderer->setMaterial(std::move(material));
}

// Switches the button's renderers off without the leaving clip, so isBuyShown is false at once and
// a tile given another item starts again at the first tap.
void QuadItem::hideBuyAtOnce() {
    setActive(cena, false);
    setActive(cenaSpustena, false);
    setRendererEnabled(buy, false);
    setRendererEnabled(buyLabel(), false);
}

void QuadItem::showPrices(const struct_Item& item) {
    if (item.isFree) return;
    std::int32_t price = item.price;
    setActive(cenaSpustena, true);
    setText(cena, std::to_string(price));
    // During a sale both prices show: 200 coins at 25 percent off puts 200 on cena and 150 on
    // cenaSpustena. Without a sale cena stays hidden and cenaSpustena carries the full 200.
    if (Parser::onSalePercent != 0) {
        price = salePrice(price);
        setActive(cena, true);
    }
    setText(cenaSpustena, std::to_string(price));
}

void QuadItem::showBuyButton(const std::shared_ptr<struct_Item>& tempItem) {
    if (tempItem && tempItem->isNew) forgetNew(*tempItem);
    // Set before the branch, because KliknutAnimacijaGotova buys currentItem and not myItem.
    currentItem = tempItem;
    if (isBuyShown()) {
        KliknutAnimacijaGotova();
        return;
    }
    // The list's buttons are sent away before this renderer goes on; in the other order this tile
    // would count as shown too and could be sent away with them.
    if (auto* list = HorizontalMultyScroll::find(scene())) list->resetBuyRendererInScrolls();
    setRendererEnabled(buy, true);
    play(buy, kBuyComesIn);
    SoundManager::PlayClick();
}

void QuadItem::forgetNew(struct_Item& item) {
    item.isNew = false;
    setActive(newBedz, false);
    PrefStore* prefs = gamePrefs();
    // Without a store the badge is still gone from the tile and the item's flag is cleared; just
    // the stored key remains.
    if (!prefs) {
        log::warn(str("QuadItem: no preference store; the new mark of ", item.thumbnail, " stays stored"));
        return;
    }
    prefs->deleteKey(newItemKey(item.thumbnail));
    prefs->save();
}

void QuadItem::KliknutAnimacijaGotova() {
    // A failed purchase changes nothing on the tile, so the button stays and the next tap tries
    // again.
    if (!Parser::buyItem(currentItem)) {
        callOnMainCamera(scene(), "showInApp", 1);
        SoundManager::PlayClick();
        return;
    }
    log::info("Kupio si !!!!");
    callOnMainCamera(scene(), "itemClecked", itemPosition);
    setActive(cena, false);
    setActive(cenaSpustena, false);
    // The other colourways on screen are owned with this one.
    if (auto* list = HorizontalMultyScroll::find(scene())) list->hidePricesOfOwnedItems();
    play(buy, kBuyGoesAway);
    if (auto* coins = componentOf<ParticleEmitter>(buyPartikli)) coins->emit(kCoinsBurst);
    SoundManager::PlayBuy();
}

void QuadItem::hidePricesIfOwned() {
    if (!myItem || !myItem->isFree) return;
    setActive(cena, false);
    setActive(cenaSpustena, false);
}

void QuadItem::resetBuy() {
    // The test keeps tiles whose button is hidden from playing the leaving clip.
    if (isBuyShown()) play(buy, kBuyGoesAway);
}

bool QuadItem::isBuyShown() const {
    return rendererEnabled(buy);
}

SceneObject* QuadItem::buyLabel() const {
    return buy ? buy->child(0) : nullptr;
}

void QuadItem::setFont(const std::shared_ptr<FontAsset>& font) {
    auto* label = componentOf<TextLabel>(buyLabel());
    if (!label) return;
    label->setFont(font);
    label->setText(LanguageManager::buy);
    label->setCharacterSize(0.01f);
    // Comes last, since it fits the text and size just set. On an inactive tile it does nothing,
    // and the label keeps size 0.01 until setFontSize is called while the tile is active.
    setFontSize();
}

void QuadItem::setFontSize() {
    if (!object().activeSelf()) return;
    auto* label = componentOf<TextLabel>(buyLabel());
    if (label) TextMeshExtensions::AdjustFontSize(*label, true, true);
}

}  // namespace atelier
