/*
 * Tests for how the level stored under "dayNotification" decides which catalogue items are
 * visible. Loading the catalogue builds the category lists up to that level. When the level rises
 * later, LoadCurrentCategories appends the newly released items and names them in
 * Parser::materials. SetNextMaterials fills the same list with what the following level would
 * bring, but leaves the categories as they are.
 */
#include <gtest/gtest.h>

#include "catalogue/catalogue_game.h"
#include "catalogue/item_keys.h"
#include "catalogue/parser.h"
#include "engine/prefs/pref_store.h"

namespace atelier {
namespace {

using testing::CatalogueGame;

// Keeps the list's order, so comparing the result checks positions as well as contents.
std::vector<std::string> visibleThumbnails(size_t category) {
    std::vector<std::string> out;
    for (const auto& item : Parser::listCategories[category].listItems)
        out.push_back(item->thumbnail);
    return out;
}

class ReleaseLevels : public ::testing::Test {
protected:
    CatalogueGame game;
};

TEST_F(ReleaseLevels, VisibleItemsFollowTheStoredLevel) {
    struct Case {
        int stored;
        std::vector<std::string> tops;
        size_t dresses;
    };
    for (const Case& c : {
             Case{0, {"top01_white.png", "top02_red.png"}, 1},
             Case{2, {"top01_white.png", "top02_red.png", "top03_a.png", "top03_b.png"}, 1},
             Case{15, {"top01_white.png", "top02_red.png", "top03_a.png", "top03_b.png", "top05.png"}, 2},
         }) {
        SCOPED_TRACE(c.stored);
        // The lists are static, so each case starts from a cleared Parser. The level has to be
        // stored before loading, which reads it.
        Parser::reset();
        game.prefs().setInt("dayNotification", c.stored);
        game.loadCatalogue();
        EXPECT_EQ(visibleThumbnails(0), c.tops);
        // A category without visible items stays in the list, so the dresses keep index 2.
        EXPECT_TRUE(Parser::listCategories[1].listItems.empty());
        EXPECT_EQ(Parser::listCategories[2].listItems.size(), c.dresses);
        EXPECT_TRUE(Parser::materials.empty()) << "building the visible catalogue releases nothing new";
    }
}

TEST_F(ReleaseLevels, AFirstStartStoresLevelZero) {
    ASSERT_FALSE(game.prefs().hasKey("dayNotification"));
    game.loadCatalogue();
    EXPECT_TRUE(game.prefs().hasKey("dayNotification"));
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(game.prefs().getInt("dayNotification", -1), 0);
    EXPECT_FALSE(game.prefs().hasUnsavedChanges());
    EXPECT_EQ(visibleThumbnails(0), (std::vector<std::string>{"top01_white.png", "top02_red.png"}));
}

TEST_F(ReleaseLevels, RaisingTheLevelAppendsItsItemsAndMarksThemNew) {
    game.loadCatalogue();
    // The copy holds the same item pointers, so the comparison below shows that the object itself
    // was kept, not just an equal one.
    auto before = Parser::listCategories[0].listItems;
    game.prefs().setInt("dayNotification", 1);
    Parser::LoadCurrentCategories();

    EXPECT_EQ(Parser::materials, std::vector<std::string>{"top03_a.png"});
    ASSERT_EQ(Parser::listCategories[0].listItems.size(), 3u);
    EXPECT_EQ(Parser::listCategories[0].listItems[0], before[0]) << "earlier items keep their positions";
    const auto& released = Parser::listCategories[0].listItems[2];
    EXPECT_TRUE(released->isNew);
    EXPECT_TRUE(game.prefs().hasKey(newItemKey("top03_a.png")));
    EXPECT_FALSE(game.prefs().hasUnsavedChanges());
}

TEST_F(ReleaseLevels, ASecondCallAtTheSameLevelReleasesNothing) {
    game.loadCatalogue();
    game.prefs().setInt("dayNotification", 1);
    Parser::LoadCurrentCategories();
    Parser::LoadCurrentCategories();
    // The list names only what the latest call released: the second call empties it, and the third
    // top is not added twice.
    EXPECT_TRUE(Parser::materials.empty());
    EXPECT_EQ(Parser::listCategories[0].listItems.size(), 3u);
}

TEST_F(ReleaseLevels, AReleaseOfALevelAcrossCategoriesKeepsFileOrder) {
    // Loading at level 4 makes everything up to there visible first, so the step to 5 releases one
    // dress only.
    game.prefs().setInt("dayNotification", 4);
    game.loadCatalogue();
    game.prefs().setInt("dayNotification", 5);
    Parser::LoadCurrentCategories();
    EXPECT_EQ(Parser::materials, std::vector<std::string>{"dress02_a.png"});
    EXPECT_EQ(Parser::listCategories[2].listItems.size(), 2u);
}

TEST_F(ReleaseLevels, AReleaseBeforeTheItemsFileBuildsNothing) {
    // The early call must also leave nothing behind that keeps the later load from building its
    // three categories.
    Parser::LoadCurrentCategories();
    EXPECT_TRUE(Parser::listCategories.empty());
    game.loadCatalogue();
    EXPECT_EQ(Parser::listCategories.size(), 3u);
}

TEST_F(ReleaseLevels, ThePreviewListsTheNextLevelAndReleasesNothing) {
    struct Case {
        std::optional<int> stored;
        std::vector<std::string> next;
    };
    // The preview looks one level ahead: 1 gives the item of level 2, and 9 gives nothing because
    // no item arrives at 10. A missing key counts like level 0.
    for (const Case& c : {
             Case{std::nullopt, {"top03_a.png"}},
             Case{1, {"top03_b.png"}},
             Case{4, {"dress02_a.png"}},
             Case{9, {}},
         }) {
        SCOPED_TRACE(c.stored.value_or(-1));
        Parser::reset();
        game.prefs().deleteAll();
        if (c.stored) game.prefs().setInt("dayNotification", *c.stored);
        game.loadCatalogue();
        size_t topsBefore = Parser::listCategories[0].listItems.size();
        // Loading has just stored level 0 by itself, so the key has to go again for the preview to
        // meet a store without one.
        if (!c.stored) game.prefs().deleteKey("dayNotification");  // as before the first release was stored
        Parser::SetNextMaterials();
        EXPECT_EQ(Parser::materials, c.next);
        EXPECT_EQ(Parser::listCategories[0].listItems.size(), topsBefore);
    }
}

}  // namespace
}  // namespace atelier
