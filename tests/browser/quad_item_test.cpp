/*
 * Drives catalogue tiles in a headless game and checks what they show and sell. A test hands a
 * category to an ItemList and, where taps matter, adds a Shop as the selection flow: a tap raises
 * OnClicked, the Shop looks the index up with Parser::getItem and has the matching tile show BUY,
 * and a second tap on that slot buys. Coins, sale percentage and recorded controller calls are
 * static state, so tests set their values after building the ItemList and before the step that
 * uses them.
 */
#include <gtest/gtest.h>

#include "catalogue/item_keys.h"
#include "engine/anim/animation_player.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/renderer.h"
#include "engine/scene/text_label.h"
#include "item_list_fixture.h"
#include "localization/language_manager.h"

namespace atelier::testing {
namespace {

// Item n sits on tile n % 30, so a click on item 34 is answered by item0_4.
constexpr int kPool = 30;

// A category whose items all cost `price`, none owned.
std::vector<std::shared_ptr<struct_Item>> forSale(int count, int price) {
    auto list = items(count, price);
    for (auto& item : list)
        item->isFree = false;
    return list;
}

// What the selection flow does with a tap: a free item is put on (recorded here), one that is not
// owned shows its tile's BUY button.
class Shop {
public:
    // The handler captures this and works through list_, so both objects must stay alive while
    // clicks can arrive.
    explicit Shop(ItemList& list) : list_(list) {
        HorizontalMultyScroll::OnClicked.subscribe([this](int index) { onTap(index); });
    }
    std::vector<int> worn;

    void tap(int slot) { list_.game().tap("item0_" + std::to_string(slot)); }

private:
    void onTap(int index) {
        auto item = Parser::getItem(index);
        if (item->isFree) {
            worn.push_back(index);
            return;
        }
        SceneObject* tile = list_.game().find("item0_" + std::to_string(index % kPool));
        tile->getComponent<QuadItem>()->showBuyButton(item);
    }
    ItemList& list_;
};

SceneObject& part(ItemList& list, int slot, const char* name) {
    return *list.tile(slot).findChild(name);
}

std::string label(ItemList& list, int slot, const char* name) {
    return part(list, slot, name).getComponent<TextLabel>()->text();
}

// Cena spustena, the amount to pay, shows on a tile that is not free; Cena, the full price, shows
// only when a sale lowers it as well.
TEST(ItemTile, ShowsThePriceAndTheSalePrice) {
    struct Case {
        int price;
        int sale;
        bool free;
        bool fullShown;
        std::string full;
        bool toPayShown;
        std::string toPay;
    };
    // The amount to pay is price * (100 - sale) / 100 in whole coins: 150 * 70 / 100 = 105.
    // Without a sale the full price is hidden, yet its text is still written.
    const Case cases[] = {
        {150, 30, false, true, "150", true, "105"},
        {99, 33, false, true, "99", true, "66"},  // 6633 / 100, truncated
        {150, 0, false, false, "150", true, "150"},
        {150, 30, true, false, "0", false, "0"},  // free or owned: no price at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.price << " at " << c.sale << "% free " << c.free);
        auto category = forSale(3, c.price);
        category[1]->isFree = c.free;
        ItemList list(std::move(category));
        // Set before open(3), so that the tiles are filled with this sale in force.
        Parser::onSalePercent = c.sale;
        list.open(3);
        EXPECT_EQ(part(list, 1, "Cena").activeSelf(), c.fullShown);
        EXPECT_EQ(part(list, 1, "Cena spustena").activeSelf(), c.toPayShown);
        EXPECT_EQ(label(list, 1, "Cena"), c.full);
        EXPECT_EQ(label(list, 1, "Cena spustena"), c.toPay);
    }
}

TEST(ItemTile, TheNewBadgeFollowsTheItem) {
    auto category = forSale(3, 100);
    category[2]->isNew = true;
    ItemList list(std::move(category));
    EXPECT_FALSE(part(list, 1, "Kartica pokloni_1").activeSelf());
    EXPECT_TRUE(part(list, 2, "Kartica pokloni_1").activeSelf());
}

// One tap both ends the item's new state, in the object, the badge and the store, and brings up
// BUY. Coins move only on a second tap.
TEST(ItemTile, TheFirstTapOnANewItemForgetsItIsNewEvenWithoutBuying) {
    auto category = forSale(3, 100);
    category[2]->isNew = true;
    ItemList list(std::move(category));
    const std::string key = newItemKey(list.item(2)->thumbnail);
    list.game().prefs().setInt(key, 1);
    Shop shop(list);
    shop.tap(2);
    EXPECT_FALSE(list.item(2)->isNew);
    EXPECT_FALSE(part(list, 2, "Kartica pokloni_1").activeSelf());
    EXPECT_FALSE(list.game().prefs().hasKey(key));
    EXPECT_TRUE(list.quad(2).isBuyShown());
    EXPECT_EQ(MyPlayer::myMoney, 1000);
}

TEST(ItemTile, BuyingChargesTheShownPriceAndDressesTheDoll) {
    struct Case {
        int price;
        int sale;
        int coins;
        bool bought;
        int left;
    };
    // Coins equal to the price are enough: 99 at 33% costs 66, and 66 coins leave 0. 150 at 30%
    // costs 105, so 1000 coins leave 895, while 104 are one short and stay untouched.
    for (Case c : {Case{150, 30, 1000, true, 895}, Case{99, 33, 66, true, 0}, Case{150, 0, 150, true, 0},
                   Case{150, 0, 149, false, 149}, Case{150, 30, 104, false, 104}}) {
        SCOPED_TRACE(::testing::Message() << c.price << " at " << c.sale << "% with " << c.coins);
        ItemList list(forSale(5, c.price));
        Parser::onSalePercent = c.sale;
        MyPlayer::myMoney = c.coins;
        // Called after the assignment: the refused cases expect the stored myMoney to equal these
        // coins although no purchase changes them.
        MyPlayer::SetMyMoney();
        Shop shop(list);
        shop.tap(4);
        ASSERT_TRUE(list.quad(4).isBuyShown());
        shop.tap(4);
        list.game().runFrames(1);
        EXPECT_EQ(MyPlayer::myMoney, c.left);
        EXPECT_EQ(list.game().prefs().getInt("myMoney"), c.left);
        EXPECT_EQ(list.item(4)->isFree, c.bought);
        // Exactly one of the two calls is recorded for a case, a purchase in the first and a
        // refusal in the second.
        EXPECT_EQ(ControllerCalls::itemClecked, c.bought ? std::vector<int>{4} : std::vector<int>{});
        EXPECT_EQ(ControllerCalls::showInApp, c.bought ? std::vector<int>{} : std::vector<int>{1});
        EXPECT_EQ(part(list, 4, "Cena spustena").activeSelf(), !c.bought);
        EXPECT_EQ(part(list, 4, "coins buy").getComponent<ParticleEmitter>()->particleCount(),
                  c.bought ? 30 : 0);
        list.game().runFrames(30);  // the button's leaving clip and the moment after it
        EXPECT_EQ(list.quad(4).isBuyShown(), !c.bought);
    }
}

// A purchase leaves a flag under the item's key and a name in the user's list, joined with #. The
// text "clear" counts as an empty list and is replaced, not extended.
TEST(ItemTile, APurchaseIsRecordedForLaterStarts) {
    struct Case {
        std::string before;
        std::string after;
    };
    for (Case c : {Case{"clear", "dress02"}, Case{"bag01", "bag01#dress02"}}) {
        SCOPED_TRACE(c.before);
        ItemList list(forSale(3, 100));
        MyPlayer::myDataUpdateParseList = c.before;
        Shop shop(list);
        shop.tap(1);
        shop.tap(1);
        list.game().runFrames(1);
        EXPECT_EQ(list.game().prefs().getInt(purchaseKey(list.item(1)->thumbnail, "guest")), 1);
        EXPECT_EQ(list.game().prefs().getString("dataUpdateParseguest"), c.after);
    }
}

TEST(ItemTile, TappingAnotherTileMovesTheBuyButtonThere) {
    ItemList list(forSale(6, 100));
    Shop shop(list);
    shop.tap(1);
    EXPECT_TRUE(list.quad(1).isBuyShown());
    shop.tap(3);
    EXPECT_TRUE(list.quad(3).isBuyShown());
    // The old button leaves by a clip that is still playing when tile 3's button is up, so tile 1
    // is checked as hidden only 30 frames later.
    EXPECT_TRUE(part(list, 1, "BUY").getComponent<AnimationPlayer>()->isPlaying("Buy se sklanja"));
    list.game().runFrames(30);
    EXPECT_FALSE(list.quad(1).isBuyShown());
    EXPECT_FALSE(part(list, 1, "BUY").child(0)->getComponent<Renderer>()->enabled());
    EXPECT_TRUE(list.quad(3).isBuyShown());
    EXPECT_EQ(MyPlayer::myMoney, 1000);

    shop.tap(3);
    EXPECT_TRUE(list.item(3)->isFree);
    EXPECT_FALSE(list.item(1)->isFree);
    EXPECT_EQ(MyPlayer::myMoney, 900);
    EXPECT_EQ(ControllerCalls::itemClecked, std::vector<int>{3});
}

TEST(ItemTile, DraggingTheListSendsTheBuyButtonAway) {
    ItemList list(forSale(40, 100));
    Shop shop(list);
    shop.tap(2);
    ASSERT_TRUE(list.quad(2).isBuyShown());
    list.flick(400);
    list.game().runFrames(30);
    EXPECT_FALSE(list.quad(2).isBuyShown());
}

// No frame runs between the new index and the check. A tile given another item must drop the
// button without its leaving clip, or BUY would stand over an item nobody tapped.
TEST(ItemTile, ANewIndexHidesTheBuyButtonAtOnce) {
    ItemList list(forSale(6, 100));
    Shop shop(list);
    shop.tap(2);
    list.quad(2).Index(5);
    EXPECT_FALSE(list.quad(2).isBuyShown());
    EXPECT_EQ(list.quad(2).myItem, list.item(5));
}

// Only the picture is kept: the index still moves to 2. Both items cost 100, so the price text
// cannot tell whether it was written again.
TEST(ItemTile, AnItemWithoutThumbnailLeavesTheTileAsItWas) {
    auto category = forSale(3, 100);
    category[2]->thumbnail.clear();
    ItemList list(std::move(category));
    auto* renderer = list.tile(1).getComponent<Renderer>();
    const auto before = renderer->sharedMaterial();
    list.quad(1).Index(2);
    EXPECT_EQ(renderer->sharedMaterial(), before);
    EXPECT_EQ(label(list, 1, "Cena spustena"), "100");
    EXPECT_EQ(list.quad(1).Index(), 2);
}

TEST(ItemTile, TheLanguagesFontAndBuyTextReachEveryTile) {
    ItemList list(forSale(3, 100));
    auto font = list.game().assets().font("Fonts/Regular");
    ASSERT_NE(font, nullptr);
    LanguageManager::buy = "Kupi";
    list.list().setBuyFont(font);
    // The labels must keep the text as it was when setBuyFont() ran; if they looked it up later,
    // they would read "Buy" below.
    LanguageManager::buy = "Buy";
    for (int slot : {0, 2, 29}) {  // the last one is not in use
        SCOPED_TRACE(slot);
        auto* label = part(list, slot, "BUY").child(0)->getComponent<TextLabel>();
        EXPECT_EQ(label->font(), font);
        EXPECT_EQ(label->text(), "Kupi");
        EXPECT_FLOAT_EQ(label->characterSize(), 0.01f);
    }
}

}  // namespace
}  // namespace atelier::testing
