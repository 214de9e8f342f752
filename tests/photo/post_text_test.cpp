// The post text panel: opened from the Facebook icon, edited on the on-screen keyboard, shared by
// the done key or the panel's button, closed by its close button or the back key; and the wrapping
// of the post on the panel's label.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/catalogue_game.h"
#include "engine/anim/animation_player.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/text_label.h"
#include "localization/display_text.h"
#include "localization/language_manager.h"
#include "photo_game.h"
#include "support/arabic_rows.h"

namespace atelier {
namespace {

using testing::controller;

// Runs the post text panel on a scene where a picture has already been taken, because the share
// icon that opens the panel comes in only with a finished picture. Tests tap scene objects by
// name, let frames run and read back the panel's label, the controller's keyboardText and
// shareType, the log and the calls the bridge recorded. The wrapping tests leave the panel closed
// and call WrapKeyboardText directly, with the panel's label as the ruler that measures each line.
class PostTextTest : public testing::PhotoGame {
protected:
    void SetUp() override {
        startWithCameras(0);
        enterPhotoMode();
        // Comes last because openPanel taps one of the share icons, and takePicture returns only
        // after checking that they are in.
        takePicture();
    }
    std::string shownPost() { return object("Post text").getComponent<TextLabel>()->text(); }
    void openPanel() {
        ASSERT_TRUE(game->tap("Share ikone_0"));
        game->runFrames(1);
    }
};

TEST_F(PostTextTest, TheFacebookIconOpensThePanelWithThePost) {
    openPanel();
    EXPECT_TRUE(object("HolderTextInput").activeSelf());
    EXPECT_FALSE(object("Share IKONE").activeSelf());
    EXPECT_EQ(controller(*game).shareType, "0");
    // The label shows a wrapped copy of the post, so comparing whole texts could fail on an
    // inserted line break. The first word has no break inside it.
    EXPECT_NE(shownPost().find(split(controller(*game).keyboardText, " ")[0]), std::string::npos);
}

// The frame's close button pokes out beside the panel's top right corner: while the panel is
// open it is neither drawn nor tapped there, and it comes back when the panel closes.
TEST_F(PostTextTest, WhileThePanelIsOpenTheFramesCloseButtonIsHiddenAndTakesNoTap) {
    // Measured before the panel opens, while the button is still active and in its place.
    const Bounds close = object("OkvirSlikeClose").getComponent<BoxCollider>()->bounds();
    Camera& camera = *object("Main Camera").getComponent<Camera>();
    // Extents are half sizes, so 0.8 of them from the centre lands near the corner but still
    // inside the collider: with a half width of 1 the point lies 0.8 to the side, 0.2 short of the
    // edge.
    const Vec3 corner = camera.worldToScreenPoint(close.center + close.extents * Vec3(0.8f, 0.8f, 0));
    const Vec2 point{corner.x, corner.y};
    // Proves that the point hits the button while the panel is closed. Without it, a tap that
    // simply missed would pass the checks below.
    ASSERT_EQ(controller(*game).RaycastFunction({point, 0}), "OkvirSlikeClose");

    openPanel();
    EXPECT_FALSE(object("OkvirSlikeClose").activeInHierarchy());
    // Pressed by screen position and not by name: the button is hidden now, and the question is
    // what a finger at that place reaches.
    game->pointer(point);
    game->down();
    game->runFrames(1);
    game->up();
    // Long enough for a closing frame to show itself, had the tap got through to the button.
    game->runFrames(70);
    EXPECT_TRUE(object("HolderTextInput").activeSelf());
    // The speed of the frame's clip is a second witness, beside the open panel, that the tap left
    // the frame alone.
    EXPECT_EQ(object("okvir slike").getComponent<AnimationPlayer>()->state("Fotka dolazi")->speed, 1);

    ASSERT_TRUE(game->tap("ShareClose"));
    game->runFrames(1);
    EXPECT_TRUE(object("OkvirSlikeClose").activeInHierarchy());
    EXPECT_TRUE(object("Share IKONE").activeSelf());
}

TEST_F(PostTextTest, TypedTextShowsAtOnceAndTheDoneKeySharesIt) {
    openPanel();
    ASSERT_TRUE(game->tap("GetTastature"));
    ASSERT_TRUE(game->keyboard().isOpen());
    EXPECT_EQ(game->keyboard().lastOptions().placeholder, "Enter post");
    EXPECT_EQ(game->keyboard().lastOptions().layout, KeyboardOptions::Layout::Ascii);
    EXPECT_TRUE(game->keyboard().hidesInput());

    game->type("Sunny");
    game->runFrames(2);
    EXPECT_NE(shownPost().find("Sunny"), std::string::npos);
    EXPECT_NE(controller(*game).keyboardText.find("Sunny"), std::string::npos);

    // Drops the calls recorded so far, so that the empty list below speaks for the done key alone.
    game->bridge().clear();
    testing::LogLines log;
    game->key(Key::Return);
    game->runFrames(2);
    EXPECT_TRUE(log.contains("keyBoard.done"));
    EXPECT_TRUE(log.contains("shareText = " + controller(*game).keyboardText));
    // Once the post is shared the controller lets go of its keyboard; a null pointer here means no
    // keyboard is being followed.
    EXPECT_EQ(controller(*game).keyBoard, nullptr);
    EXPECT_FALSE(object("HolderTextInput").activeSelf());
    EXPECT_TRUE(object("Share IKONE").activeSelf());
    EXPECT_TRUE(game->bridge().callsTo("ShareToTwitter").empty());  // Facebook goes to the social stub
}

TEST_F(PostTextTest, TheBackKeyClosesKeyboardAndPanelInOnePressAndKeepsTheText) {
    openPanel();
    ASSERT_TRUE(game->tap("GetTastature"));
    game->type("Kept");
    game->runFrames(2);
    // One press only: the keyboard and the panel must both be gone after it, with no second Escape
    // sent.
    game->key(Key::Escape);
    game->runFrames(1);
    EXPECT_FALSE(game->keyboard().isOpen());
    EXPECT_FALSE(object("HolderTextInput").activeSelf());
    EXPECT_TRUE(object("Share IKONE").activeSelf());
    // The text lives on the controller and not in the panel, so what was typed outlasts the
    // closing.
    EXPECT_NE(controller(*game).keyboardText.find("Kept"), std::string::npos);
}

TEST_F(PostTextTest, ThePanelsButtonSharesWithTheChosenTarget) {
    openPanel();
    // Opening from the Facebook icon set this to "0". Changing it by hand shows that the button
    // reads the target when it is tapped and does not remember the icon.
    controller(*game).shareType = "1";
    testing::LogLines log;
    ASSERT_TRUE(game->tap("ShareButton"));
    EXPECT_EQ(game->bridge().callsTo("ShareToTwitter").size(), 1u);
    EXPECT_TRUE(log.contains("shareText = " + controller(*game).keyboardText));
    EXPECT_NE(controller(*game).keyboardText.find(split(LanguageManager::shareText, " ")[0]),
              std::string::npos);
    EXPECT_FALSE(object("HolderTextInput").activeSelf());
}

TEST_F(PostTextTest, ThePostReadingInputTextSharesAnEmptyText) {
    // This exact text stands for a post nobody wrote, so ShareTo must pass on an empty text in its
    // place.
    controller(*game).keyboardText = "Input text:";
    game->bridge().clear();
    testing::LogLines log;
    controller(*game).ShareTo("ShareToTwitter");
    ASSERT_EQ(game->bridge().callsTo("ShareToTwitter").size(), 1u);
    // Looks for a whole line equal to "shareText = ", which proves that nothing follows the equals
    // sign.
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "shareText = "), log.lines().end());
    EXPECT_FALSE(log.contains("Input text:"));
}

// The panel's own label measures: its font and size are the scene's.
TEST_F(PostTextTest, WrappingBreaksLinesAtTheBoundAndShortensLongLinks) {
    TextLabel& ruler = *object("Post text").getComponent<TextLabel>();
    MainClass& main = controller(*game);
    // The wrapping puts a space after every word, the last one included, hence the trailing space
    // in the expected texts.
    EXPECT_EQ(main.WrapKeyboardText("Share photo!", ruler, 0.45f), "Share photo! ");

    const std::string longWord(120, 'w');
    // A word wider than the bound is never cut. It gets a line of its own, so a break goes before
    // it even at the very start, and "end" moves to the line after.
    EXPECT_EQ(main.WrapKeyboardText(longWord + " end", ruler, 0.45f), "\n" + longWord + " \nend ");
    const std::string link = "https://example.com/" + std::string(120, 'a');
    EXPECT_EQ(main.WrapKeyboardText("Look " + link, ruler, 0.45f),
              "Look \nexample.com/" + std::string(120, 'a') + " ");

    const std::string words = "one two three four five six seven eight nine ten eleven twelve thirteen";
    const std::string wrapped = main.WrapKeyboardText(words, ruler, 0.45f);
    EXPECT_NE(wrapped.find('\n'), std::string::npos);
    for (const std::string& line : split(wrapped, "\n")) {
        ruler.setText(line);
        EXPECT_LE(ruler.bounds().extents.x, 0.45f + 1e-4f) << line;
    }
}

TEST_F(PostTextTest, AnArabicPostReadsFromTheFirstLineDown) {
    TextLabel& ruler = *object("Post text").getComponent<TextLabel>();
    ruler.setFont(game->assets().font("Fonts/Fallback"));
    // "Look at my model's fabulous outfits! How would you dress her?"
    const std::string logical = "انظروا إلى الأزياء الرائعة التي ترتديها عارضتي! كيف ستنسقون إطلالتها؟";
    // The text goes in shaped for display, where the order of the characters is no longer the
    // reading order. Filling rows from the left would put the end of the sentence on the first
    // row, so the rows are checked against the logical text.
    const std::string wrapped = controller(*game).WrapKeyboardText(DisplayText::shape(logical), ruler, 0.45f);
    testing::expectRowsInReadingOrder(wrapped, logical);
}

TEST_F(PostTextTest, TheKeyboardGetsAnArabicPostInReadingOrder) {
    const std::string logical = "انظروا إلى إطلالتي";
    // The controller holds the post in its display form; the keyboard has to receive it turned
    // back into the order in which it is typed.
    controller(*game).keyboardText = DisplayText::shape(logical);
    openPanel();
    ASSERT_TRUE(game->tap("GetTastature"));
    ASSERT_TRUE(game->keyboard().isOpen());
    ASSERT_NE(controller(*game).keyBoard, nullptr);
    EXPECT_EQ(controller(*game).keyBoard->text(), logical);
}

// The post has no spaces, so breaking at words alone would leave it on one line far wider than the
// bound.
TEST_F(PostTextTest, AJapanesePostBreaksBetweenCharactersToFitTheBound) {
    TextLabel& ruler = *object("Post text").getComponent<TextLabel>();
    ruler.setFont(game->assets().font("Fonts/Fallback"));
    const std::string post =
        "私のファッションモデルが着ている素敵なコーデを見て！あなたならどうスタイリングする？";
    const std::string wrapped = controller(*game).WrapKeyboardText(post, ruler, 0.45f);
    const std::vector<std::string> lines = split(wrapped, "\n");
    EXPECT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) {
        joined += line;
        ruler.setText(line);
        EXPECT_LE(ruler.bounds().extents.x, 0.45f + 1e-4f) << line;
        // A closing mark must stay with the character before it, so no line may begin with one.
        EXPECT_FALSE(line.starts_with("！") || line.starts_with("？")) << line;
    }
    // Joining the lines gives back the post plus the usual trailing space: the breaks neither lose
    // a character nor add one.
    EXPECT_EQ(joined, post + " ");
}

}  // namespace
}  // namespace atelier
