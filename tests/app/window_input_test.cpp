// The player's own input in the desktop window, through SDL's events: a click whose press and release
// come in one frame is a tap, and a double click on the doll resets the view.
#include <gtest/gtest.h>

#include "catalogue/my_player.h"
#include "engine/anim/animation_player.h"
#include "engine/scene/camera.h"
#include "localization/language_manager.h"
#include "screen/input.h"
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
    void TearDown() override {
        MyPlayer::isInPhotoMode = false;
        Input::reset();
        LanguageManager::reset();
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

}  // namespace
}  // namespace atelier
