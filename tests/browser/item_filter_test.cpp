// The filter chips above the item list, on the game's own scene and catalogue: which tiles each
// filter leaves, the message of an empty list, the choice kept per category while the game runs,
// a purchase in a filtered list, and the chips' language. The tops of the first start are
// 0 to 2 free, 3 to 5 for sale (3 and 4 are colourways of one style); a second release brings 6.
#include <gtest/gtest.h>

#include <algorithm>

#include "browser/horizontal_multy_scroll.h"
#include "browser/item_filter.h"
#include "browser/quad_item.h"
#include "catalogue/item_keys.h"
#include "catalogue/parser.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "item_list_fixture.h"
#include "localization/language_manager.h"
#include "support/game_fixture.h"

namespace atelier::testing {
namespace {

constexpr int kTops = 0;
constexpr int kBottoms = 1;
const DateTime kMonday = DateTime::fromLocal(2026, 1, 5, 12, 0, 0);
const DateTime kSaturday = DateTime::fromLocal(2026, 1, 10, 12, 0, 0);

// A game on `data` started on `day`; `secondRelease` stores the level of the second release with
// its top still new; `language` is a stored language code, or none.
std::unique_ptr<HeadlessGame> startOn(const TempDir& data, DateTime day, bool secondRelease = false,
                                      const std::string& language = {}) {
    HeadlessOptions options = gameOptions();
    options.dataDir = data.path();
    options.start = day;
    auto game = startGame(std::move(options));
    if (secondRelease) {
        // What the release left stored: its level, and the new mark of the top it brought.
        game->prefs().setInt("dayNotification", 1);
        game->prefs().setInt(newItemKey("top06_lemon.png"), 1);
    }
    if (!language.empty()) game->prefs().setString("choosenLanguage", language);
    return game;
}

void openCategory(HeadlessGame& game, int index) {
    MainClass& main = controller(game);
    main.startRoutine("UbaciKategoriju", main.UbaciKategoriju(index));
    ASSERT_TRUE(game.runUntil([&] { return main.isFreeToTapCategory; }, 600));
}

void tapChip(HeadlessGame& game, const std::string& chip) {
    ASSERT_TRUE(game.tap(chip));
    game.runFrames(6);  // the list lays itself out again: a frame, then two per column
}

// The positions in the open category of the items on the active tiles, by row.
std::vector<int> shownItems(HeadlessGame& game) {
    std::vector<std::pair<int, int>> rows;
    for (SceneObject* tile :
         HorizontalMultyScroll::find(game.scene())->listScrollsData.at(0).listScrollItems) {
        if (!tile->activeSelf()) continue;
        auto* quad = tile->getComponent<QuadItem>();
        const auto& items = Parser::listCategories.at(size_t(Parser::currentCategory)).listItems;
        auto found = std::find(items.begin(), items.end(), quad->myItem);
        rows.emplace_back(quad->Index(), found == items.end() ? -1 : int(found - items.begin()));
    }
    std::sort(rows.begin(), rows.end());
    std::vector<int> positions;
    for (size_t row = 0; row < rows.size(); ++row) {
        EXPECT_EQ(rows[row].first, int(row)) << "the rows have a gap";
        positions.push_back(rows[row].second);
    }
    return positions;
}

bool chipChosen(HeadlessGame& game, const std::string& chip) {
    auto* renderer = game.find(chip)->getComponent<Renderer>();
    return renderer->sharedMaterial() == game.engine().assets().material("Mat/FilterChipChosen");
}

bool messageShows(HeadlessGame& game) {
    SceneObject* message = game.scene().findIncludingInactive("Filter_empty");
    return message && message->activeInHierarchy();
}

TEST(ItemFilters, EachChipShowsItsItemsOfTheOpenCategory) {
    struct Case {
        const char* chip;
        std::vector<int> items;
    };
    TempDir data;
    auto game = startOn(data, kSaturday, true);
    ASSERT_TRUE(runUntilInteractive(*game));
    openCategory(*game, kTops);
    EXPECT_EQ(shownItems(*game), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(chipChosen(*game, "Filter_All"));
    for (const Case& c : {Case{"Filter_Owned", {0, 1, 2}}, Case{"Filter_New", {6}},
                          Case{"Filter_OnSale", {3, 4, 5, 6}}, Case{"Filter_All", {0, 1, 2, 3, 4, 5, 6}}}) {
        SCOPED_TRACE(c.chip);
        tapChip(*game, c.chip);
        EXPECT_EQ(shownItems(*game), c.items);
        EXPECT_TRUE(chipChosen(*game, c.chip));
        EXPECT_FALSE(messageShows(*game));
        // The list starts again from its top, and stays there however short it is.
        game->runFrames(60);
        EXPECT_FLOAT_EQ(HorizontalMultyScroll::find(game->scene())->object().localPosition().y, 0);
    }
}

TEST(ItemFilters, TheChipsComeWithTheFirstListThatOpens) {
    TempDir data;
    auto game = startOn(data, kMonday);
    ASSERT_TRUE(runUntilInteractive(*game));
    for (const char* chip : {"Filter_All", "Filter_OnSale", "Filter_band"})
        EXPECT_EQ(game->find(chip), nullptr) << chip << " shows on the dress-up screen without a list";
    openCategory(*game, kTops);
    for (const char* chip : {"Filter_All", "Filter_OnSale", "Filter_band"})
        EXPECT_NE(game->find(chip), nullptr) << chip << " is missing over the open list";
}

TEST(ItemFilters, ATapOnAFilteredTileDressesTheItemItShows) {
    TempDir data;
    auto game = startOn(data, kMonday, true);
    ASSERT_TRUE(runUntilInteractive(*game));
    openCategory(*game, kTops);
    tapChip(*game, "Filter_New");
    ASSERT_EQ(shownItems(*game), std::vector<int>{6});
    // The one tile is the list's first; the item is the category's seventh.
    ASSERT_TRUE(game->tap("item0_0"));
    EXPECT_TRUE(game->find("item0_0")->getComponent<QuadItem>()->isBuyShown());
    EXPECT_FALSE(Parser::listCategories[kTops].listItems[6]->isNew);  // the badge was seen
    tapChip(*game, "Filter_Owned");
    ASSERT_TRUE(game->tap("item0_2"));
    game->runFrames(60);
    EXPECT_EQ(Parser::listItemDressed.at(1), (struct_ItemDressed{"item_2", kTops}));
}

TEST(ItemFilters, AFilterThatLeavesNothingSaysSoInTheList) {
    // No sale on a Monday, nothing new at the first start.
    TempDir data;
    auto game = startOn(data, kMonday);
    ASSERT_TRUE(runUntilInteractive(*game));
    openCategory(*game, kTops);
    EXPECT_FALSE(messageShows(*game));
    for (const char* chip : {"Filter_OnSale", "Filter_New"}) {
        SCOPED_TRACE(chip);
        tapChip(*game, chip);
        EXPECT_TRUE(shownItems(*game).empty());
        EXPECT_TRUE(messageShows(*game));
        auto* label = game->find("Filter_empty")->getComponent<TextLabel>();
        std::string shown = LanguageManager::logicalText(label->text());
        std::replace(shown.begin(), shown.end(), '\n', ' ');  // fitted into its box in rows
        EXPECT_EQ(shown, LanguageManager::filterEmpty);
    }
    tapChip(*game, "Filter_All");
    EXPECT_FALSE(messageShows(*game));
    EXPECT_EQ(shownItems(*game).size(), 6u);
}

TEST(ItemFilters, EachCategoryKeepsItsChoiceWhileTheGameRuns) {
    TempDir data;
    {
        auto game = startOn(data, kSaturday);
        ASSERT_TRUE(runUntilInteractive(*game));
        openCategory(*game, kTops);
        tapChip(*game, "Filter_Owned");
        openCategory(*game, kBottoms);
        EXPECT_TRUE(chipChosen(*game, "Filter_All"));
        EXPECT_EQ(shownItems(*game), (std::vector<int>{0, 1, 2, 3, 4}));
        tapChip(*game, "Filter_OnSale");
        EXPECT_EQ(shownItems(*game), (std::vector<int>{3, 4}));

        openCategory(*game, kTops);
        EXPECT_TRUE(chipChosen(*game, "Filter_Owned"));
        EXPECT_EQ(shownItems(*game), (std::vector<int>{0, 1, 2}));
        openCategory(*game, kBottoms);
        EXPECT_TRUE(chipChosen(*game, "Filter_OnSale"));
        EXPECT_EQ(shownItems(*game), (std::vector<int>{3, 4}));
    }
    // Not across a restart.
    auto again = startOn(data, kSaturday);
    ASSERT_TRUE(runUntilInteractive(*again));
    openCategory(*again, kTops);
    EXPECT_TRUE(chipChosen(*again, "Filter_All"));
    EXPECT_EQ(shownItems(*again).size(), 6u);
}

TEST(ItemFilters, AnItemBoughtOnSaleStaysInPlaceUntilTheListIsLaidOutAgain) {
    TempDir data;
    auto game = startOn(data, kSaturday);
    ASSERT_TRUE(runUntilInteractive(*game));
    openCategory(*game, kTops);
    tapChip(*game, "Filter_OnSale");
    ASSERT_EQ(shownItems(*game), (std::vector<int>{3, 4, 5}));
    const auto bought = Parser::listCategories[kTops].listItems[4];
    const auto colourway = Parser::listCategories[kTops].listItems[5];
    ASSERT_EQ(thumbnailStem(bought->thumbnail), thumbnailStem(colourway->thumbnail));

    ASSERT_TRUE(game->tap("item0_1"));
    ASSERT_TRUE(game->tap("item0_1"));
    game->runFrames(60);
    EXPECT_TRUE(bought->isFree);
    EXPECT_EQ(Parser::listItemDressed.at(1), (struct_ItemDressed{"item_4", kTops}));
    // The tiles stay where they were under the finger, the bought style without its prices.
    EXPECT_EQ(shownItems(*game), (std::vector<int>{3, 4, 5}));
    for (const char* tile : {"item0_1", "item0_2"}) {
        SCOPED_TRACE(tile);
        EXPECT_FALSE(game->find(tile)->findChild("Cena spustena")->activeSelf());
    }
    EXPECT_TRUE(game->find("item0_0")->findChild("Cena spustena")->activeSelf());

    tapChip(*game, "Filter_OnSale");
    EXPECT_EQ(shownItems(*game), std::vector<int>{3});
    tapChip(*game, "Filter_Owned");
    EXPECT_EQ(shownItems(*game), (std::vector<int>{0, 1, 2, 4, 5}));
    // The last on sale bought from the Owned list's neighbour: the On sale list empties.
    tapChip(*game, "Filter_OnSale");
    ASSERT_TRUE(game->tap("item0_0"));
    ASSERT_TRUE(game->tap("item0_0"));
    game->runFrames(60);
    tapChip(*game, "Filter_OnSale");
    EXPECT_TRUE(shownItems(*game).empty());
    EXPECT_TRUE(messageShows(*game));
}

TEST(ItemFilters, TheChipsSpeakTheChosenLanguage) {
    struct Case {
        const char* code;
        const char* owned;  // in reading order
        const char* font;
    };
    for (Case c : {Case{"_de", "Im Besitz", "Regular"}, Case{"_jp", "所持品", "Fallback"},
                   Case{"_ar", "المملوكة", "Fallback"}, Case{"_kor", "보유", "Korean"}}) {
        SCOPED_TRACE(c.code);
        TempDir data;
        auto game = startOn(data, kMonday, false, c.code);
        ASSERT_TRUE(runUntilInteractive(*game));
        auto* label =
            game->scene().findIncludingInactive("Filter_Owned")->child(0)->getComponent<TextLabel>();
        EXPECT_EQ(label->text(), LanguageManager::displayText(c.owned));
        EXPECT_EQ(label->font()->name, c.font);
        // The message breaks into rows to fill its box, between letters where words have no spaces.
        auto* message = game->scene().findIncludingInactive("Filter_empty")->getComponent<TextLabel>();
        EXPECT_NE(message->text().find('\n'), std::string::npos) << message->text();
        EXPECT_EQ(message->font()->name, c.font);
    }
}

// A filtered list longer than the pool of tiles: the list alone with a category made in code, so
// that recycling has rows to bring in.
TEST(ItemFilters, AFilteredListRecyclesItsTilesOverTheMatchingItems) {
    auto category = items(80);
    for (size_t i = 0; i < category.size(); ++i)
        category[i]->isFree = i % 3 != 1;  // 53 owned, the last at 78
    ItemList list(category);
    ItemFilter::choose(0, ItemFilterKind::Owned);
    list.open(ItemFilter::layOut(0));
    ASSERT_EQ(ItemFilter::rowCount(), 53);
    auto checkTiles = [&] {
        int active = 0;
        for (int slot = 0; slot < 30; ++slot) {
            if (!list.tile(slot).activeSelf()) continue;
            ++active;
            QuadItem& quad = list.quad(slot);
            SCOPED_TRACE(quad.Index());
            ASSERT_LT(quad.Index(), 53);
            EXPECT_EQ(quad.myItem, list.item(ItemFilter::itemPosition(quad.Index())));
            EXPECT_TRUE(quad.myItem->isFree);
            EXPECT_NEAR(list.tile(slot).localPosition().y, -float(quad.Index()) * 1.05f, 1e-3f);
        }
        EXPECT_GT(active, 0);
    };
    for (int flick = 0; flick < 12; ++flick) {
        list.flick(1500);
        list.coast();
        checkTiles();
    }
    // At the end of the list: its last row shows the last owned item.
    EXPECT_NEAR(list.cameraY(), list.list().maxOffset, 0.05f);
    bool lastShown = false;
    for (int slot = 0; slot < 30; ++slot)
        lastShown |= list.tile(slot).activeSelf() && list.quad(slot).myItem == list.item(78);
    EXPECT_TRUE(lastShown);
    // And back up, then a tap names the item's position, not the row.
    for (int flick = 0; flick < 12; ++flick) {
        list.flick(-1500);
        list.coast();
        checkTiles();
    }
    std::vector<int> tapped;
    HorizontalMultyScroll::OnClicked.subscribe([&](int position) { tapped.push_back(position); });
    ASSERT_TRUE(list.game().tap("item0_2"));
    EXPECT_EQ(tapped, std::vector<int>{3});
}

}  // namespace
}  // namespace atelier::testing
