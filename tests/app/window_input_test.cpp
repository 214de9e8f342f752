// The player's own input in the desktop window, through SDL's events: a click whose press and release
// come in one frame is a tap; the mouse and the keyboard make every gesture of the touch screen
// (wheel and + / - zoom, right, middle or Shift drag moves the doll, left drag and the arrows turn
// her, a double click resets the view, Escape and the mouse's back button go back); and photo mode's
// hint shows the mouse.
#include <gtest/gtest.h>

#include "catalogue/my_player.h"
#include "engine/anim/animation_player.h"
#include "engine/scene/camera.h"
#include "engine/scene/renderer.h"
#include "game_services/input.h"
#include "localization/language_manager.h"
#include "screen/wardrobe.h"
#include "viewer/rotate_girl.h"
#include "window_game.h"

namespace atelier {
namespace {

class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.ready()) << "no game in a window: " << game.error();
        ASSERT_TRUE(game.startOnDressUp());
        viewer = game.controller().rotationScript;
        ASSERT_NE(viewer, nullptr);
        pedestal = &game.object("Postolje");
        // The doll camera sways on its idle clip; held still, a shift on screen is the input's alone.
        game.object("Main Camera2").getComponent<AnimationPlayer>()->stop();
    }

    void enterPhotoMode() {
        game.quickClick(game.pointOf("ScreenShot"));
        game.runFrames(60);
        ASSERT_TRUE(MyPlayer::isInPhotoMode);
    }
    float fieldOfView() const { return viewer->thisCamera->fieldOfView; }
    Vec2 dollOnScreen() const { return Vec2(viewer->thisCamera->worldToScreenPoint(pedestal->position())); }
    bool introShows() { return game.object("Camera intro").activeSelf(); }

    testing::WindowGame game;
    RotateGirl* viewer = nullptr;
    SceneObject* pedestal = nullptr;
};

TEST_F(WindowInputTest, AClickPressedAndReleasedInOneFrameOpensACategory) {
    game.quickClick(game.pointOf("Category_2"));
    game.runFrames(90);
    EXPECT_EQ(game.controller().currentCategory, 2);
}

TEST_F(WindowInputTest, AClickPressedAndReleasedInOneFrameEntersPhotoMode) {
    enterPhotoMode();
}

TEST_F(WindowInputTest, ADoubleClickOnTheDollResetsTheView) {
    viewer->thisCamera->fieldOfView = 30;
    pedestal->setPosition(viewer->startPositionDoll + Vec3(0.2f, 0.1f, 0));
    const Vec2 doll = game.pointOf("DevojkaHolder");
    game.quickClick(doll);
    game.runFrames(1);
    game.clock().advance(0.2);
    game.quickClick(doll);
    game.runFrames(1);
    EXPECT_EQ(fieldOfView(), 21.5f);
    EXPECT_EQ(pedestal->position(), viewer->startPositionDoll);
}

TEST_F(WindowInputTest, TheWheelAndCtrlWheelZoomTheDollInPhotoModeOnly) {
    game.wheel(1);
    game.runFrames(1);
    EXPECT_EQ(fieldOfView(), 21.5f);

    enterPhotoMode();
    game.wheel(1);
    game.runFrames(1);
    EXPECT_NEAR(fieldOfView(), 19.5f, 1e-4f);  // away from the player zooms in
    game.key(SDLK_LCTRL, true);
    game.wheel(-2);
    game.runFrames(1);
    game.key(SDLK_LCTRL, false);
    EXPECT_NEAR(fieldOfView(), 23.5f, 1e-4f);
    for (int i = 0; i < 30; ++i) {
        game.wheel(1);
        game.runFrames(1);
    }
    EXPECT_GT(fieldOfView(), 10.f);  // stops short of the limit, as the pinch does
}

TEST_F(WindowInputTest, PlusAndMinusZoomInPhotoMode) {
    enterPhotoMode();
    game.key(SDLK_PLUS, true);
    game.runFrames(5);
    game.key(SDLK_PLUS, false);
    game.runFrames(1);
    const float in = fieldOfView();
    EXPECT_LT(in, 21.5f);
    game.key(SDLK_MINUS, true);
    game.runFrames(10);
    game.key(SDLK_MINUS, false);
    game.runFrames(1);
    EXPECT_GT(fieldOfView(), in);
}

TEST_F(WindowInputTest, ARightMiddleOrShiftDragMovesTheDollWithThePointer) {
    enterPhotoMode();
    struct Case {
        const char* what;
        Uint8 button;
        bool shift;
        Vec2 by;
    };
    for (Case c : {Case{"right", SDL_BUTTON_RIGHT, false, {120, 0}},
                   Case{"middle", SDL_BUTTON_MIDDLE, false, {-90, 50}},
                   Case{"shift and left", SDL_BUTTON_LEFT, true, {60, -60}}}) {
        SCOPED_TRACE(c.what);
        pedestal->setPosition(viewer->startPositionDoll);
        const Quat turned = pedestal->rotation();
        const Vec2 before = dollOnScreen();
        if (c.shift) game.key(SDLK_LSHIFT, true);
        game.mouseDrag(game.pointOf("DevojkaHolder"), c.by, c.button);
        if (c.shift) game.key(SDLK_LSHIFT, false);
        game.runFrames(1);
        const Vec2 shift = dollOnScreen() - before;
        EXPECT_NEAR(shift.x, c.by.x, 1.5f);
        EXPECT_NEAR(shift.y, c.by.y, 1.5f);
        EXPECT_EQ(pedestal->rotation(), turned);
    }
}

TEST_F(WindowInputTest, ALeftDragAndTheArrowsTurnTheDoll) {
    enterPhotoMode();
    const Vec3 at = pedestal->position();
    Quat before = pedestal->rotation();
    game.mouseDrag(game.pointOf("DevojkaHolder"), {150, 0}, SDL_BUTTON_LEFT);
    EXPECT_NE(pedestal->rotation(), before);
    EXPECT_EQ(pedestal->position(), at);

    before = pedestal->rotation();
    game.key(SDLK_RIGHT, true);
    game.runFrames(3);
    game.key(SDLK_RIGHT, false);
    game.runFrames(1);
    EXPECT_NE(pedestal->rotation(), before);
}

TEST_F(WindowInputTest, EscapeAndTheMouseBackButtonGoBack) {
    game.pressKey(SDLK_ESCAPE);
    EXPECT_TRUE(introShows());

    game.object("Camera intro").setActive(false);
    game.runFrames(1);
    game.mouseButton(game.pointOf("Category_1"), SDL_BUTTON_X1, true);
    game.runFrames(1);
    game.mouseButton(game.pointOf("Category_1"), SDL_BUTTON_X1, false);
    game.runFrames(1);
    EXPECT_TRUE(introShows());
    EXPECT_EQ(game.controller().currentCategory, -1);
}

TEST_F(WindowInputTest, PhotoModesHintShowsTheMouseForm) {
    enterPhotoMode();
    EXPECT_FALSE(game.object("HolderTutorialGesture").getComponent<Renderer>()->enabled());
    EXPECT_TRUE(game.object("Gestures mouse").getComponent<Renderer>()->enabled());
}

// A quick Ctrl+Z (or one a tool types) can bring all four key events within one slow frame: Ctrl
// is up again by the frame's end, yet it was held when Z went down.
TEST_F(WindowInputTest, ACtrlZWhoseKeysAllComeInOneFrameUndoes) {
    auto* wardrobe = componentOf<Wardrobe>(&game.object("Wardrobe"));
    ASSERT_NE(wardrobe, nullptr);
    game.quickClick(game.pointOf("Dice"));
    game.runFrames(30);
    ASSERT_FALSE(wardrobe->busy());
    ASSERT_TRUE(wardrobe->history().canUndo());
    for (auto [code, down] :
         {std::pair{SDLK_LCTRL, true}, {SDLK_z, true}, {SDLK_z, false}, {SDLK_LCTRL, false}})
        game.key(code, down);
    game.runFrames(1);
    EXPECT_TRUE(wardrobe->history().canRedo());
    EXPECT_FALSE(wardrobe->history().canUndo());
}

}  // namespace
}  // namespace atelier
