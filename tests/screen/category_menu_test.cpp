// The category menu and the item list on the game's own scene: the buttons of closed categories
// come back, the accessory reset panel stays with the accessories, and a closed list stays closed
// when new items are released.
#include <gtest/gtest.h>

#include "browser/horizontal_multy_scroll.h"
#include "catalogue/parser.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "game_services/input.h"
#include "game_services/named_calls.h"
#include "support/game_fixture.h"

namespace atelier {
namespace {

using testing::controller;

class CategoryMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing::startGame(data.path());
        ASSERT_TRUE(game->loaded());
        ASSERT_TRUE(testing::runUntilInteractive(*game));
        testing::leaveIntro(*game);
        game->runFrames(1);
    }

    SceneObject& object(const std::string& name) { return *game->scene().findIncludingInactive(name); }
    float buttonScale(int category) { return object("Category_" + std::to_string(category)).localScale().x; }
    bool listCloserShows() { return object("Plane005").getComponent<Renderer>()->enabled(); }
    SceneObject& listPanel() { return *controller(*game).scroller->go_scrollHolder; }
    void settle() { game->runFrames(90); }
    void open(int category) {
        ASSERT_TRUE(game->tap("Category_" + std::to_string(category)));
        settle();
    }
    void closeList() {
        ASSERT_TRUE(game->tap("Plane005"));
        settle();
    }

    testing::TempDir data;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(CategoryMenuTest, ClosingTheListBringsItsCategorysButtonBackToOpenItAgain) {
    open(6);
    EXPECT_LT(buttonScale(6), 0.1f);
    closeList();
    EXPECT_GT(buttonScale(6), 0.9f) << "the closed category's button stays away";

    open(6);
    EXPECT_TRUE(listCloserShows());
    EXPECT_LT(buttonScale(6), 0.1f);
}

TEST_F(CategoryMenuTest, AfterClosingTheListAnotherCategoryOpensWithTheOldButtonStayingPut) {
    open(6);
    closeList();
    open(2);
    EXPECT_GT(buttonScale(6), 0.9f);
    EXPECT_LT(buttonScale(2), 0.1f);
    EXPECT_EQ(controller(*game).currentCategory, 2);
}

TEST_F(CategoryMenuTest, TheResetPanelLeavesWithTheAccessoriesHoweverThePlayerLeavesThem) {
    SceneObject& panel = object("Reset dugmici");
    open(4);
    ASSERT_TRUE(panel.activeSelf());
    open(2);
    EXPECT_FALSE(panel.activeSelf()) << "switching to another category leaves the reset panel up";
    closeList();
    EXPECT_FALSE(panel.activeSelf());

    open(4);
    ASSERT_TRUE(panel.activeSelf());
    closeList();
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(CategoryMenuTest, AClosedListStaysClosedWhenNewItemsAreReleased) {
    open(0);
    const size_t before = Parser::listCategories[0].listItems.size();
    closeList();
    const Vec3 closedAt = listPanel().localPosition();

    // A release step, as the calendar runs it: the next level's items, then the open category is
    // rebuilt and the gift card comes in.
    game->prefs().setInt("dayNotification", 1);
    Parser::LoadCurrentCategories();
    controller(*game).ResetCategory();
    settle();
    EXPECT_EQ(listPanel().localPosition(), closedAt) << "the closed list slid back in";
    EXPECT_FALSE(listCloserShows());

    const size_t after = Parser::listCategories[0].listItems.size();
    ASSERT_GT(after, before);
    // The player closes the gift card, and the teaser that follows it.
    for (int close = 0; close < 2; ++close) {
        callByName(&object("Kartica pokloni_2"), "ClosePokloni");
        settle();
    }
    open(0);
    EXPECT_EQ(controller(*game).scroller->NumberOfItem(), int(after));
    EXPECT_NE(listPanel().localPosition(), closedAt);
}

}  // namespace
}  // namespace atelier
