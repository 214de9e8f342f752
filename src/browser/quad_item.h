// QuadItem: one tile of the item list. It shows a catalogue item (its thumbnail on the tile's own
// renderer, the price in coins with the sale price during a sale, the "new" badge) and the tile's
// BUY button, which comes in when the player taps an item that is not owned yet. A second tap on the
// tile while its button shows buys the item with coins and dresses the doll with it; when the
// wallet is short the coins panel opens instead.
//
// Children found by name on creation: "Cena spustena" (the price to pay), "Cena" (the full price,
// shown only during a sale), "BUY" (the button: a renderer, the clips "BUY izlazi" and "Buy se
// sklanja", a Buy component, and its label as first child), "coins buy" (a particle burst) and
// "Kartica pokloni_1" (the "new" badge). The button counts as shown while its own renderer is on.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace atelier {

struct FontAsset;
class SceneObject;
struct struct_Item;

class QuadItem final : public ComponentBase<QuadItem> {
public:
    std::int32_t index = 0;         // the tile's row in the list
    std::int32_t itemPosition = 0;  // the position in the open category of the item it shows
    std::shared_ptr<struct_Item> myItem;
    SceneObject* cenaSpustena = nullptr;
    SceneObject* cena = nullptr;
    SceneObject* buy = nullptr;
    SceneObject* buyPartikli = nullptr;
    SceneObject* newBedz = nullptr;
    std::shared_ptr<struct_Item> currentItem;  // the item whose BUY button this tile showed last

    std::int32_t Index() const { return index; }
    // Shows the item of row `value` of the list (ItemFilter: the item at that position of the open
    // category while it shows every item): thumbnail, prices and badge; the BUY button hides at
    // once. An item without a thumbnail (none while no category is open) leaves the tile as it was.
    void Index(std::int32_t value);

    // The first tap on a tile of an item that is not owned: the "new" badge and key go, every other
    // BUY button of the list hides and this one comes in. The second tap buys.
    void showBuyButton(const std::shared_ptr<struct_Item>& tempItem);
    // Buys `currentItem`: on success the doll wears it, the prices go, coins burst and the button
    // leaves; when coins are short the coins panel opens and the button stays.
    void KliknutAnimacijaGotova();
    void resetBuy();  // the BUY button leaves if it shows
    // The prices go when the tile's item is owned now (a colourway of it was just bought).
    void hidePricesIfOwned();
    void setFont(const std::shared_ptr<FontAsset>& font);
    void setFontSize();  // fits the BUY label into its box while the tile is active

    bool isBuyShown() const;

    void remapReferences(const ObjectMap& map) override;

protected:
    void awake() override;

private:
    void findParts();
    void showPrices(const struct_Item& item);
    void showThumbnail(const std::string& thumbnail);
    void hideBuyAtOnce();
    void forgetNew(struct_Item& item);
    SceneObject* buyLabel() const;
};

}  // namespace atelier
