/*
 * Reads an outfit from a text chunk of a PNG file, puts it on and offers for sale what the player
 * lacks. OpenPicture fills outfit_ and offered_; a position in offered_ is the tile number that
 * showTiles draws and Buy takes. A bought place is emptied, not erased, so the other tiles keep
 * their numbers. outfit_ stays whole, so that each purchase can put the full look on again.
 */
#include "screen/look_offer.h"

#include "browser/main_camera.h"
#include "catalogue/parser.h"
#include "dressing/outfit_text.h"
#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/image/image.h"
#include "engine/io/files.h"
#include "engine/scene/engine.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game_services/panel_clips.h"
#include "game_services/sound_manager.h"
#include "localization/language_manager.h"
#include "localization/text_mesh_extensions.h"
#include "screen/wardrobe.h"

namespace atelier {
namespace {

// Far larger than any picture the game writes; a bigger file is not opened.
constexpr std::uintmax_t kLargestPicture = 64u * 1024 * 1024;

std::shared_ptr<struct_Item> visibleItem(const std::string& key, int slot) {
    const std::optional<ItemPlace> place = findLookItem(key, slot);
    if (!place) return nullptr;
    return Parser::listCategories[size_t(place->category)].listItems[size_t(place->position)];
}

// The product is formed in 64 bits so that a large price does not overflow, and the division
// rounds down: at 15 percent off, 99 becomes 85 * 99 / 100 = 84.
std::int32_t shownPrice(const struct_Item& item) {
    return std::int32_t(std::int64_t(100 - Parser::onSalePercent) * item.price / 100);
}

}  // namespace

std::optional<OutfitSnapshot> readLookFromPicture(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // The size is checked before any reading, so an oversized file is never loaded. The error_code
    // form reports a missing file here instead of throwing.
    if (error || size > kLargestPicture) {
        log::warn(str("look: ", file.string(), error ? " cannot be read" : " is too large to be a picture"));
        return std::nullopt;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = files::readBytes(file);
    const std::optional<std::string> text =
        bytes ? pngText(*bytes, kLookChunk, kMostOutfitTextBytes) : std::nullopt;
    // A file that cannot be read and one without a usable chunk both arrive here as no text and
    // share one message.
    if (!text) {
        log::warn(str("look: ", file.string(), " carries no \"", kLookChunk, "\" that can be read"));
        return std::nullopt;
    }
    return outfitFromText(*text, file.string());
}

bool LookOffer::OpenPicture(const std::filesystem::path& file) {
    std::optional<OutfitSnapshot> outfit = readLookFromPicture(file);
    auto* wardrobe = componentOf<Wardrobe>(scene().find("Wardrobe"));
    // Returns before any member is changed, so a picture without a look leaves an offer that is
    // already open as it was. A missing Wardrobe gives false as well.
    if (!outfit || !wardrobe) return false;
    outfit_ = *outfit;
    offered_.clear();
    for (int slot = 0; slot < Parser::kSlotCount; ++slot) {
        const OutfitSlot& entry = outfit_.slots[size_t(slot)];
        if (entry.item.empty()) continue;
        std::shared_ptr<struct_Item> item = visibleItem(entry.item, slot);
        if (!item) continue;  // WearOutfit names it in the log
        // Tiles fill in slot order and stop at kTiles: of six items not owned, the first four are
        // offered. The other two stay in outfit_ but get no tile.
        if (!item->isFree && int(offered_.size()) < kTiles) offered_.push_back(item);
    }
    wardrobe->WearLook(outfit_, false);
    if (offered_.empty()) return true;
    showTiles();
    TextMeshExtensions::SetFittedText(scene().findIncludingInactive("Look offer title"),
                                      LanguageManager::notOwnedYet);
    // When the panel is already out, a second picture changes the tiles without playing the
    // opening again.
    if (!open_) playFrom(&object(), kClip, 0, 1);
    open_ = true;
    return true;
}

void LookOffer::showTiles() {
    // Goes through all the tiles, not just those on offer, so that tiles left over from a longer
    // offer or emptied by a purchase are hidden.
    for (int tile = 0; tile < kTiles; ++tile) {
        const std::string n = std::to_string(tile);
        const std::shared_ptr<struct_Item> item =
            tile < int(offered_.size()) ? offered_[size_t(tile)] : nullptr;
        SceneObject* picture = scene().findIncludingInactive("LookOffer_" + n);
        SceneObject* buy = scene().findIncludingInactive("LookBuy_" + n);
        SceneObject* price = scene().findIncludingInactive("LookOffer price_" + n);
        for (SceneObject* part : {picture, buy, price})
            if (part) part->setActive(item != nullptr);
        if (!item) continue;
        // The material is named after the thumbnail without its last four characters: "hat.png"
        // gives "hat". A name of four characters or fewer gives an empty one.
        auto material = engine().assets().material(
            "ThumbMaterial/" +
            item->thumbnail.substr(0, item->thumbnail.size() > 4 ? item->thumbnail.size() - 4 : 0));
        if (auto* renderer = componentOf<Renderer>(picture); renderer && material)
            renderer->setMaterial(material);
        TextMeshExtensions::SetFittedText(price, std::to_string(shownPrice(*item)));
        TextMeshExtensions::SetFittedText(buy ? buy->findChild("LookBuy label") : nullptr,
                                          LanguageManager::buy);
    }
}

void LookOffer::Buy(int tile) {
    if (!open_ || tile < 0 || tile >= int(offered_.size()) || !offered_[size_t(tile)]) return;
    auto* wardrobe = componentOf<Wardrobe>(scene().find("Wardrobe"));
    // Asked before buyItem, so nothing is bought while the wardrobe is missing or busy.
    if (!wardrobe || wardrobe->busy()) return;
    if (!Parser::buyItem(offered_[size_t(tile)])) {
        callOnMainCamera(scene(), "showInApp", 1);  // too few coins: the coins panel
        SoundManager::PlayClick();
        return;
    }
    SoundManager::PlayBuy();
    // Emptied before showTiles runs, which then hides this tile; the check at the top also turns
    // away a second purchase of it.
    offered_[size_t(tile)] = nullptr;
    wardrobe->WearLook(outfit_, false);  // with the bought item now
    showTiles();
    // One item still on offer keeps the panel open; after the last one it closes by itself.
    for (const auto& item : offered_)
        if (item) return;
    Skip();
}

void LookOffer::Skip() {
    if (!open_) return;
    // The opening clip also serves for closing, played backwards from just before its end.
    // offered_ keeps its items afterwards, and open_ is what stops Buy from selling them.
    playFrom(&object(), kClip, 0.99999f, -1);
    open_ = false;
}

}  // namespace atelier
