// Buying an item from the list on the game's own scene and catalogue: two taps on its tile, the
// coins go, the doll wears it, and it stays owned at the next start.
#include <gtest/gtest.h>

#include "browser/quad_item.h"
#include "catalogue/item_keys.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "localization/language_manager.h"
#include "support/game_fixture.h"

namespace atelier::testing {
namespace {

// Buys items by tapping tiles in the full game and follows the result through memory, the
// preference store and the outfit file. The first tap on an unowned tile shows its BUY label and
// the second pays. The catalogue, the outfit and the balance are static in Parser and MyPlayer, so
// a test starts the game and waits until it is interactive before reading them. This helper then
// opens a category and waits until categories can be tapped again, after which its tiles are
// ready.
void openCategory(HeadlessGame& game, int index) {
    MainClass& main = controller(game);
    main.startRoutine("UbaciKategoriju", main.UbaciKategoriju(index));
    ASSERT_TRUE(game.runUntil([&] { return main.isFreeToTapCategory; }, 600));
}

// A category and the position of an item in it that is for sale, within the tiles on screen.
std::pair<int, int> itemForSale() {
    // Looks at the first three items of each category, as a tap needs the tile on screen. The
    // caller must check for the -1 pair before using it as an index.
    for (size_t c = 0; c < Parser::listCategories.size(); ++c) {
        const auto& items = Parser::listCategories[c].listItems;
        for (size_t i = 0; i < items.size() && i < 3; ++i)
            if (!items[i]->isFree) return {int(c), int(i)};
    }
    return {-1, -1};
}

TEST(BuyingInGame, TwoTapsOnATileBuyTheItemForGood) {
    TempDir data;
    std::string key;
    int category = -1;
    int position = -1;
    {
        // The inner block ends this game before the second start, which then reads the same data
        // folder as a new run would.
        auto game = startGame(data.path());
        ASSERT_TRUE(runUntilInteractive(*game));
        std::tie(category, position) = itemForSale();
        ASSERT_GE(category, 0) << "the catalogue has no item for sale on the first screen";
        openCategory(*game, category);
        auto item = Parser::listCategories[size_t(category)].listItems[size_t(position)];
        // The tile and the outfit use different names for one position: position 2 is the tile
        // "item0_2" but is worn as "item_2".
        const std::string tile = "item0_" + std::to_string(position);
        key = purchaseKey(item->thumbnail, MyPlayer::myUser);

        ASSERT_TRUE(game->tap(tile));
        auto* quad = game->find(tile)->getComponent<QuadItem>();
        EXPECT_TRUE(quad->isBuyShown());
        // The first tap just offers the item; no coins have gone yet.
        EXPECT_EQ(MyPlayer::myMoney, 1000);

        ASSERT_TRUE(game->tap(tile));
        game->runFrames(60);
        EXPECT_TRUE(item->isFree);
        EXPECT_EQ(MyPlayer::myMoney, 1000 - item->price);
        EXPECT_EQ(game->prefs().getInt("myMoney"), 1000 - item->price);
        EXPECT_EQ(game->prefs().getInt(key), 1);
        // The outfit has one slot per layer, so the item is found at its own layer index, with its
        // name and category.
        EXPECT_EQ(Parser::listItemDressed.at(size_t(item->layerIndex)),
                  (struct_ItemDressed{"item_" + std::to_string(position), category}));
        EXPECT_FALSE(quad->isBuyShown());
    }
    auto again = startGame(data.path());
    ASSERT_TRUE(runUntilInteractive(*again));
    EXPECT_TRUE(Parser::listCategories.at(size_t(category)).listItems.at(size_t(position))->isFree);
    EXPECT_EQ(again->prefs().getInt(key), 1);
}

// What a game killed at any frame of a purchase leaves on disk: as soon as the outfit file names
// the bought item, the store already holds the coins paid, the purchase key and the bought list.
TEST(BuyingInGame, ThePurchaseIsOnDiskBeforeTheOutfitNamesTheItem) {
    TempDir data;
    auto game = startGame(data.path());
    ASSERT_TRUE(runUntilInteractive(*game));
    auto [category, position] = itemForSale();
    ASSERT_GE(category, 0) << "the catalogue has no item for sale on the first screen";
    openCategory(*game, category);
    auto item = Parser::listCategories[size_t(category)].listItems[size_t(position)];
    const std::string tile = "item0_" + std::to_string(position);
    // The line the outfit file holds for a worn item: position 2 in category 4 would be
    // "item_2###4".
    const std::string worn = "item_" + std::to_string(position) + "###" + std::to_string(category);
    const std::filesystem::path outfitFile = data.path() / "DressedItem.txt";
    // True once the line at the item's layer index names it. A file that cannot be read, or one
    // with too few lines, counts as not yet written.
    auto outfitNamesItem = [&] {
        auto text = files::readText(outfitFile);
        if (!text) return false;
        auto lines = split(*text, "\n");
        return size_t(item->layerIndex) < lines.size() && lines[size_t(item->layerIndex)] == worn;
    };
    ASSERT_TRUE(game->tap(tile));
    // Must be false before the purchase, or the wait below would end at once and prove nothing.
    ASSERT_FALSE(outfitNamesItem());

    ASSERT_TRUE(game->tap(tile));
    // Steps one frame at a time and stops at the first one where the file names the item, because
    // the order of the writes is what is being tested. Running on would let a late write to the
    // store pass unnoticed.
    for (int frame = 0; frame < 60 && !outfitNamesItem(); ++frame)
        game->runFrames(1);
    ASSERT_TRUE(outfitNamesItem());
    // A second store opened on the same file shows what is on disk, where the game's own store
    // could answer from memory.
    PrefStore onDisk;
    ASSERT_TRUE(onDisk.open(game->prefs().file()));
    EXPECT_EQ(onDisk.getInt("myMoney"), 1000 - item->price);
    EXPECT_EQ(onDisk.getInt(purchaseKey(item->thumbnail, MyPlayer::myUser)), 1);
    EXPECT_EQ(onDisk.getString("dataUpdateParse" + MyPlayer::myUser), thumbnailStem(item->thumbnail));
}

// The BUY label of the tile an unowned item was tapped on.
TextLabel& buyLabelAfterATap(HeadlessGame& game) {
    // Returns a reference, so the checks here are EXPECT and do not stop the function. The label
    // belongs to the game and is valid while that game lives.
    const auto [category, position] = itemForSale();
    EXPECT_GE(category, 0);
    openCategory(game, category);
    const std::string tile = "item0_" + std::to_string(position);
    EXPECT_TRUE(game.tap(tile));
    EXPECT_TRUE(game.find(tile)->getComponent<QuadItem>()->isBuyShown());
    return *game.find(tile)->findChild("BUY")->child(0)->getComponent<TextLabel>();
}

TEST(BuyingInGame, TheBuyLabelSpeaksTheChosenLanguage) {
    // At start from the stored choice, and after a switch in the chooser.
    for (const char* code : {"_ar", "_jp", "_rus"}) {
        SCOPED_TRACE(code);
        TempDir data;
        auto game = startGame(data.path());
        // Stored before the game becomes interactive, so that the start itself picks up the
        // language.
        game->prefs().setString("choosenLanguage", code);
        ASSERT_TRUE(runUntilInteractive(*game));
        TextLabel& label = buyLabelAfterATap(*game);
        EXPECT_EQ(label.text(), LanguageManager::buy);
        // Guards against both sides of the comparison above being the English text.
        EXPECT_NE(label.text(), "Buy");
        EXPECT_EQ(label.font()->name, "Fallback");
    }
    TempDir data;
    auto game = startGame(data.path());
    ASSERT_TRUE(runUntilInteractive(*game));
    ASSERT_TRUE(game->tap("ButtonLanguage"));
    game->runFrames(30);
    ASSERT_TRUE(game->tap("_de"));
    game->runFrames(2);
    TextLabel& label = buyLabelAfterATap(*game);
    EXPECT_EQ(label.text(), "Kaufen");
    EXPECT_EQ(label.font()->name, "Regular");
}

// The position of the item with this thumbnail in the visible category.
int positionOf(int category, const std::string& thumbnail) {
    const auto& items = Parser::listCategories.at(size_t(category)).listItems;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->thumbnail == thumbnail) return int(i);
    return -1;
}

// A tile without a price object counts as showing no price.
bool priceShows(HeadlessGame& game, int position) {
    auto* quad = game.find("item0_" + std::to_string(position))->getComponent<QuadItem>();
    return quad->cenaSpustena && quad->cenaSpustena->activeSelf();
}

TEST(BuyingInGame, BuyingOneColourwayOwnsTheOtherAtOnceAndChargesOnce) {
    TempDir data;
    auto game = startGame(data.path());
    ASSERT_TRUE(runUntilInteractive(*game));
    constexpr int kAccessories = 4;
    const int black = positionOf(kAccessories, "bag02_black.png");
    const int tan = positionOf(kAccessories, "bag02_tan.png");
    ASSERT_GE(black, 0);
    ASSERT_GE(tan, 0);
    openCategory(*game, kAccessories);
    const auto tanItem = Parser::listCategories[kAccessories].listItems[size_t(tan)];
    // The price is read before the purchase, for comparison with the balance afterwards.
    const int price = Parser::listCategories[kAccessories].listItems[size_t(black)]->price;
    // The price has to be visible now for its disappearance below to mean anything.
    ASSERT_TRUE(priceShows(*game, tan));

    ASSERT_TRUE(game->tap("item0_" + std::to_string(black)));
    ASSERT_TRUE(game->tap("item0_" + std::to_string(black)));
    game->runFrames(30);
    EXPECT_EQ(MyPlayer::myMoney, 1000 - price);
    EXPECT_TRUE(tanItem->isFree);
    EXPECT_FALSE(priceShows(*game, tan)) << "the other colourway still shows its price";

    // The tan bag is owned by now, so a single tap puts it on and the balance stays at 1000 -
    // price.
    ASSERT_TRUE(game->tap("item0_" + std::to_string(tan)));
    game->runFrames(60);
    EXPECT_EQ(MyPlayer::myMoney, 1000 - price);
    EXPECT_EQ(game->prefs().getInt("myMoney"), 1000 - price);
    // Both colourways share the stem "bag02", which is listed once for the user "guest".
    EXPECT_EQ(game->prefs().getString("dataUpdateParseguest"), "bag02");
    EXPECT_EQ(Parser::listItemDressed.at(size_t(tanItem->layerIndex)),
              (struct_ItemDressed{"item_" + std::to_string(tan), kAccessories}));
}

TEST(BuyingInGame, AnItemWhosePurchaseKeyIsStoredIsNeverPaidFor) {
    TempDir data;
    auto game = startGame(data.path());
    ASSERT_TRUE(runUntilInteractive(*game));
    std::shared_ptr<struct_Item> item;
    // Takes the first item for sale in the whole catalogue; no tile is tapped here, so it need not
    // be on screen.
    for (const Category& category : Parser::listCategories)
        for (const auto& candidate : category.listItems)
            if (!item && !candidate->isFree) item = candidate;
    ASSERT_TRUE(item);
    // Owned, yet not marked free in this run (a key that another start stored).
    game->prefs().setInt(purchaseKey(item->thumbnail, MyPlayer::myUser), 1);
    // The stored key settles the matter: the call succeeds and marks the item free, yet the
    // balance stays at 1000 and the bought list reads "clear", with no stem added.
    EXPECT_TRUE(Parser::buyItem(item));
    game->runFrames(2);
    EXPECT_TRUE(item->isFree);
    EXPECT_EQ(MyPlayer::myMoney, 1000);
    EXPECT_EQ(MyPlayer::myDataUpdateParseList, "clear");
}

}  // namespace
}  // namespace atelier::testing
