// Opening a category and tapping its tiles, on the game's own scene and catalogue.
#include <gtest/gtest.h>

#include "browser/horizontal_multy_scroll.h"
#include "browser/quad_item.h"
#include "catalogue/parser.h"
#include "engine/anim/animation_player.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"

namespace atelier {
namespace {

using testing::controller;

// Each test gets a new fixture with its own data directory, so nothing worn or saved in one test
// reaches the next.
class SelectionFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing::startGame(data.path());
        ASSERT_TRUE(game->loaded());
        ASSERT_TRUE(testing::runUntilInteractive(*game));
    }

    // The flag is already false when startRoutine returns, so the wait can't end on a value left
    // from before the change.
    void openCategory(int index) {
        MainClass& main = controller(*game);
        main.startRoutine("UbaciKategoriju", main.UbaciKategoriju(index));
        ASSERT_TRUE(game->runUntil([&] { return main.isFreeToTapCategory; }, 600));
    }

    // Tiles are named item0_0 to item0_29, and find passes over inactive objects, so the result is
    // the number of tiles in use, 30 at most.
    int activeTiles() const {
        int count = 0;
        for (int slot = 0; slot < 30; ++slot)
            if (game->scene().find("item0_" + std::to_string(slot))) ++count;
        return count;
    }

    // The position of the first item of the category that is free or not, as asked.
    int firstItem(int category, bool free) const {
        // Gives -1 when no item matches; callers check for that before using the result as an
        // index.
        const auto& items = Parser::listCategories.at(size_t(category)).listItems;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->isFree == free) return int(i);
        return -1;
    }

    // Declared before game so that the game is destroyed first, while its directory still exists.
    testing::TempDir data;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(SelectionFlowTest, OpeningACategoryRebuildsTheListForIt) {
    openCategory(1);
    EXPECT_EQ(controller(*game).currentCategory, 1);
    EXPECT_EQ(Parser::currentCategory, 1);
    const int visible = int(Parser::listCategories[1].listItems.size());
    // A category of 12 visible items fills 12 tiles, and one of 45 fills all 30.
    EXPECT_EQ(activeTiles(), std::min(visible, 30));
}

TEST_F(SelectionFlowTest, ACategoryTapIsRefusedUntilTheButtonHasMoved) {
    MainClass& main = controller(*game);
    main.startRoutine("UbaciKategoriju", main.UbaciKategoriju(0));
    // No frame has run since the routine was started, so this checks that the flag drops at once
    // and not on a later frame.
    EXPECT_FALSE(main.isFreeToTapCategory);
    ASSERT_TRUE(game->runUntil([&] { return main.isFreeToTapCategory; }, 600));
}

TEST_F(SelectionFlowTest, TappingAFreeTilePutsItsItemOn) {
    openCategory(1);
    const int position = firstItem(1, true);
    ASSERT_GE(position, 0);
    const auto item = Parser::listCategories[1].listItems[size_t(position)];
    // The position serves directly as the tile number, which holds for positions below 30.
    ASSERT_TRUE(game->tap("item0_" + std::to_string(position)));
    game->runFrames(3);
    EXPECT_EQ(controller(*game).listSceneObject.at(size_t(item->layerIndex))->name(), item->model);
}

TEST_F(SelectionFlowTest, TappingATileNotOwnedShowsItsBuyButton) {
    // The loop stops after the first category with an item that isn't free, and category is set in
    // that same pass, so the two values belong together.
    int category = -1, position = -1;
    for (size_t c = 0; c < Parser::listCategories.size() && position < 0; ++c) {
        position = firstItem(int(c), false);
        category = int(c);
    }
    ASSERT_GE(position, 0) << "the catalogue has a priced item at the start";
    openCategory(category);
    // Tile names repeat every 30 positions: position 34 is looked for on item0_4.
    const std::string tile = "item0_" + std::to_string(position % 30);
    // The slot's model is read before the tap, since whatever the doll already wears there has to
    // be unchanged afterwards.
    const std::string before =
        controller(*game)
            .listSceneObject
            .at(size_t(Parser::listCategories[size_t(category)].listItems[size_t(position)]->layerIndex))
            ->name();
    ASSERT_TRUE(game->tap(tile));
    game->runFrames(30);
    EXPECT_TRUE(game->find(tile)->getComponent<QuadItem>()->isBuyShown());
    EXPECT_EQ(
        controller(*game)
            .listSceneObject
            .at(size_t(Parser::listCategories[size_t(category)].listItems[size_t(position)]->layerIndex))
            ->name(),
        before);
}

}  // namespace
}  // namespace atelier
