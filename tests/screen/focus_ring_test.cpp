// Keyboard and pad play on the game's own scene: which objects the focus ring reaches and in what
// order, how keys move it and tap with it, and the shortcuts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/horizontal_multy_scroll.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "game_services/input.h"
#include "localization/language_manager.h"
#include "platform/headless/scripted_input.h"
#include "screen/focus_ring.h"
#include "support/game_fixture.h"

namespace atelier {
namespace {

using testing::controller;

// The tests send keys to a running game and read back the names of the ring's targets or of the
// focused object, which are compared with lists built here. The fixture leaves the intro and
// fetches the ring from the scene. Its key helper sends one key, flushes the input and runs one
// frame, so the state can be read right after it; opening a category takes many more frames. The
// language chooser test starts its own game, because the chooser is opened from the intro that the
// fixture leaves.
std::vector<std::string> names(std::initializer_list<const char*> list) {
    return {list.begin(), list.end()};
}

class FocusRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing::startGame(data.path());
        ASSERT_TRUE(game->loaded());
        ASSERT_TRUE(testing::runUntilInteractive(*game));
        testing::leaveIntro(*game);
        game->runFrames(1);
        ring = componentOf<FocusRing>(game->find("Focus ring"));
        ASSERT_NE(ring, nullptr);
    }
    // The interaction switch is static and outlives the game. One test turns it off, and without
    // this the next test in the same process would start with dead input.
    void TearDown() override { Input::TurnOnUserInteraction(); }

    std::vector<std::string> targetNames() {
        std::vector<std::string> out;
        for (const FocusTarget& t : ring->targets())
            out.push_back(t.object->name());
        return out;
    }
    // A null focus becomes a readable name, so a failed comparison prints "(none)" instead of
    // crashing.
    std::string focused() { return ring->focused() ? ring->focused()->name() : std::string("(none)"); }
    void key(Key k) {
        game->key(k);
        game->flushInput();
        game->runFrames(1);
    }
    // Number keys count from one and categories from zero: Num4 opens category 3. The assertion
    // makes sure the opening has finished, since keys sent earlier could meet a screen still in
    // motion.
    void openCategory(Key number) {
        key(number);
        game->runFrames(90);
        ASSERT_TRUE(controller(*game).isFreeToTapCategory);
    }
    float dollTurn() { return game->find("Postolje")->rotation().z; }

    // Members are destroyed in reverse order, so the game goes before the folder it was started
    // with.
    testing::TempDir data;
    std::unique_ptr<HeadlessGame> game;
    // Not owned: it points into the game's scene and is valid only while that game lives.
    FocusRing* ring = nullptr;
};

TEST_F(FocusRingTest, TheDressUpScreenReadsAsTheCategoryColumnThenTheSettingsTheTopRowAndThePhotoButton) {
    EXPECT_EQ(targetNames(), names({"Back", "Category_0", "Category_1", "Category_2", "Category_3",
                                    "Category_4", "Category_5", "Category_6", "Category_7", "Settings",
                                    "Looks", "Undo", "Redo", "Dice", "Locks", "InApp", "ScreenShot"}));
}

TEST_F(FocusRingTest, AnOpenCategoryReadsAsTheCloserThenTheTopRowTheFilterChipsAndTheTilesTopToBottom) {
    openCategory(Key::Num3);
    const std::vector<std::string> order = targetNames();
    const std::vector<std::string> head =
        names({"Back", "Plane005", "Looks", "Undo", "Redo", "Dice", "Locks", "InApp", "Filter_All",
               "Filter_Owned", "Filter_New", "Filter_OnSale"});
    // At least three tiles must follow the head. Without this the loop below could pass on an
    // empty list, and the range copied from the start could run past the end.
    ASSERT_GE(order.size(), head.size() + 3);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + head.size()), head);
    // The tile number is the position after the head: with twelve names in front, index 12 must be
    // item0_0 and index 13 item0_1.
    for (size_t i = head.size(); i < order.size(); ++i)
        EXPECT_EQ(order[i], "item0_" + std::to_string(i - head.size()));
}

TEST_F(FocusRingTest, TabShowsTheRingThenStepsAndShiftTabStepsBack) {
    EXPECT_FALSE(ring->showing());
    key(Key::Tab);
    EXPECT_EQ(focused(), "Back");
    key(Key::Tab);
    key(Key::Tab);
    // The first Tab only shows the ring, on Back. The next two step to Category_0 and Category_1.
    EXPECT_EQ(focused(), "Category_1");
    // Shift goes in ahead of the Tab and stays held until the matching keyUp below, which again
    // comes before its Tab.
    game->input().queue(ScriptedInput::keyDown(Key::Shift));
    key(Key::Tab);
    EXPECT_EQ(focused(), "Category_0");
    game->input().queue(ScriptedInput::keyUp(Key::Shift));
    key(Key::Tab);
    EXPECT_EQ(focused(), "Category_1");
    // Back from the first goes round to the last.
    key(Key::Down);
    EXPECT_EQ(focused(), "Category_2");
    key(Key::Right);
    EXPECT_EQ(focused(), "Settings") << "the nearest to the right, a little up";
}

TEST_F(FocusRingTest, TheArrowsTurnTheDollUntilTheRingShowsAndAMouseMoveHidesIt) {
    const float before = dollTurn();
    key(Key::Right);
    EXPECT_NE(dollTurn(), before) << "without the ring the arrows turn the doll";
    EXPECT_FALSE(ring->showing());

    key(Key::Tab);
    // The angle is taken again because the first Right has already turned the doll.
    const float shown = dollTurn();
    key(Key::Down);
    EXPECT_EQ(dollTurn(), shown) << "with the ring the arrows move it";
    EXPECT_EQ(focused(), "Category_0");

    game->pointer(Vec2(300, 300));
    game->flushInput();
    game->runFrames(1);
    EXPECT_FALSE(ring->showing());
    EXPECT_TRUE(game->find("Focus ring top") == nullptr) << "the bars hide with it";
}

TEST_F(FocusRingTest, EnterTapsTheMarkedObject) {
    key(Key::Tab);
    key(Key::Tab);
    key(Key::Tab);
    ASSERT_EQ(focused(), "Category_1");
    key(Key::Return);
    game->runFrames(90);
    EXPECT_EQ(Parser::currentCategory, 1);
    EXPECT_EQ(focused(), "Plane005")
        << "the category column went away: the ring goes to the nearest, the closer";
}

TEST_F(FocusRingTest, StepsPastTheLastTileInViewScrollTheListToKeepTheRingInView) {
    openCategory(Key::Num1);
    auto* list = HorizontalMultyScroll::find(game->scene());
    ASSERT_NE(list, nullptr);
    const float start = list->object().localPosition().y;
    // The limit of 20 makes a ring that never reaches the tile fail at the assertion below instead
    // of looping for ever.
    for (int i = 0; i < 20 && focused() != "item0_0"; ++i)
        key(Key::Tab);
    ASSERT_EQ(focused(), "item0_0");
    // At most eight tiles are walked: from item0_0, seven presses of Down end on item0_7. A
    // shorter list stops at its own last tile.
    const int rows = std::min(list->NumberOfItem(), 8);
    for (int i = 1; i < rows; ++i)
        key(Key::Down);
    EXPECT_EQ(focused(), "item0_" + std::to_string(rows - 1));
    EXPECT_LT(list->object().localPosition().y, start) << "the list moved down to the focused tile";
    const FocusTarget* target = nullptr;
    // This copy has to stay alive, because target points into it.
    const auto all = ring->targets();
    for (const FocusTarget& t : all)
        if (t.object == ring->focused()) target = &t;
    ASSERT_NE(target, nullptr);
    // The fourth component serves as the height, so view.y + view.w is the top edge. One pixel of
    // slack allows for rounding: a view from 200 with height 600 accepts a tile between 199 and
    // 801.
    const Vec4 view = target->camera->pixelRect();
    EXPECT_GE(target->min.y, view.y - 1);
    EXPECT_LE(target->max.y, view.y + view.w + 1);
}

TEST_F(FocusRingTest, AnOpenPanelTakesTheFocusFromWhatItCovers) {
    ASSERT_TRUE(game->tap("InApp"));
    game->runFrames(90);
    const std::vector<std::string> order = targetNames();
    // The comparison is exact, so one object still reachable behind the panel would fail it.
    EXPECT_EQ(order, names({"InAppGet_Button1", "InAppGet_Close"}));
}

TEST_F(FocusRingTest, CEntersPhotoModeAndNumberKeysOpenCategories) {
    key(Key::C);
    game->runFrames(60);
    EXPECT_TRUE(MyPlayer::isInPhotoMode);
    key(Key::Escape);
    game->runFrames(90);
    // The number key is tried only once photo mode has been left; otherwise a failure there would
    // look like a broken shortcut.
    ASSERT_FALSE(MyPlayer::isInPhotoMode);
    openCategory(Key::Num4);
    EXPECT_EQ(Parser::currentCategory, 3);
}

TEST_F(FocusRingTest, NothingMovesWhileUserInteractionIsOff) {
    Input::TurnOffUserInteraction();
    key(Key::Tab);
    key(Key::Num2);
    // Opening a category takes time, so these frames give a wrongly accepted key the chance to
    // show its effect.
    game->runFrames(60);
    EXPECT_FALSE(ring->showing());
    EXPECT_EQ(Parser::currentCategory, -1);
}

// The chooser shows five of its fifteen languages at a time: stepping past the last one in view
// scrolls the slider, so that the keys reach every language and Enter picks the one marked.
TEST(FocusRingChooserTest, StepsDownTheLanguageChooserScrollItToTheLastLanguage) {
    // Declared before the game so that the folder is removed after the game is gone.
    testing::TempDir data;
    auto game = testing::startGame(data.path());
    ASSERT_TRUE(game->loaded());
    ASSERT_TRUE(testing::runUntilInteractive(*game));
    ASSERT_TRUE(game->tap("ButtonLanguage"));
    game->runFrames(40);
    auto* ring = componentOf<FocusRing>(game->find("Focus ring"));
    ASSERT_NE(ring, nullptr);
    auto key = [&](Key k) {
        game->key(k);
        game->flushInput();
        game->runFrames(1);
    };
    key(Key::Tab);
    ASSERT_TRUE(ring->focused());
    EXPECT_EQ(ring->focused()->name(), "_en");
    // Fifteen languages need fourteen steps from first to last, so 20 is enough and still ends if
    // the ring gets stuck. The null check guards the name lookup should the focus be lost on the
    // way.
    for (int i = 0; i < 20 && ring->focused() && ring->focused()->name() != "_kor"; ++i) {
        key(Key::Down);
        const FocusTarget* marked = nullptr;
        const std::vector<FocusTarget> all = ring->targets();
        for (const FocusTarget& t : all)
            if (t.object == ring->focused()) marked = &t;
        // Checked after each step and not just at the end, so a language that is marked while
        // outside the window is caught and named.
        ASSERT_NE(marked, nullptr);
        const Vec4 view = marked->camera->pixelRect();
        EXPECT_GE(marked->min.y, view.y - 1) << marked->object->name() << " is below the window";
        EXPECT_LE(marked->max.y, view.y + view.w + 1) << marked->object->name() << " is above the window";
    }
    ASSERT_TRUE(ring->focused());
    ASSERT_EQ(ring->focused()->name(), "_kor") << "the last language";
    key(Key::Return);
    game->runFrames(30);
    EXPECT_EQ(LanguageManager::chosenLanguage, "_kor");
}

}  // namespace
}  // namespace atelier
