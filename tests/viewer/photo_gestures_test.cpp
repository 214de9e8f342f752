// Two fingers on the doll in the game's own scene: in photo mode they pinch the doll camera's view
// (never to its limits) or drag the pedestal so that the doll follows them on screen; which of the
// two is told from their first movements; outside photo mode they do neither.
#include <gtest/gtest.h>

#include <vector>

#include "catalogue/my_player.h"
#include "engine/anim/animation_player.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "game_services/input.h"
#include "platform/headless/scripted_input.h"
#include "support/game_fixture.h"
#include "viewer/rotate_girl.h"

namespace atelier {
namespace {

class PhotoGesturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing::startGame(data.path());
        ASSERT_TRUE(game->loaded());
        ASSERT_TRUE(testing::runUntilInteractive(*game));
        testing::leaveIntro(*game);
        game->runFrames(1);
        viewer = testing::controller(*game).rotationScript;
        ASSERT_NE(viewer, nullptr);
        pedestal = game->find("Postolje");
        ASSERT_NE(pedestal, nullptr);
        // The doll camera sways on its idle clip; held still, a shift on screen is the drag's alone.
        game->find("Main Camera2")->getComponent<AnimationPlayer>()->stop();
        centre = *game->screenPointOf("DevojkaHolder");
    }

    void enterPhotoMode() {
        ASSERT_TRUE(game->tap("ScreenShot"));
        game->runFrames(120);  // the camera holder's glide back to the full view ends
        ASSERT_TRUE(MyPlayer::isInPhotoMode);
    }
    // Two fingers this frame, `offset` either side of `middle` along x.
    void fingers(Vec2 middle, float offset = 60) {
        game->input().queue(ScriptedInput::touches({middle - Vec2(offset, 0), middle + Vec2(offset, 0)}));
        game->flushInput();
    }
    void lift() {
        game->input().queue(ScriptedInput::touchesEnd());
        game->flushInput();
        game->runFrames(1);
    }
    Vec2 dollOnScreen() const { return Vec2(viewer->thisCamera->worldToScreenPoint(pedestal->position())); }
    float fieldOfView() const { return viewer->thisCamera->fieldOfView; }

    testing::TempDir data;
    std::unique_ptr<HeadlessGame> game;
    RotateGirl* viewer = nullptr;
    SceneObject* pedestal = nullptr;
    Vec2 centre{0};
};

TEST_F(PhotoGesturesTest, TheDollFollowsTwoDraggingFingersOneToOneOnScreen) {
    enterPhotoMode();
    struct Case {
        Vec2 move;
    };
    for (Case c : {Case{{100, 0}}, Case{{-100, 0}}, Case{{0, 60}}, Case{{0, -60}}, Case{{80, 40}}}) {
        SCOPED_TRACE(::testing::Message() << c.move.x << ", " << c.move.y);
        pedestal->setPosition(viewer->startPositionDoll);
        fingers(centre);
        fingers(centre + Vec2(0, 70));  // more than half the fingers' distance, kept apart: a drag
        game->runFrames(1);
        ASSERT_TRUE(viewer->isDrag);
        const Vec2 before = dollOnScreen();
        Vec2 middle = centre + Vec2(0, 70);
        for (int step = 1; step <= 5; ++step)
            fingers(middle + c.move * (float(step) / 5));
        const Vec2 shift = dollOnScreen() - before;
        EXPECT_NEAR(shift.x, c.move.x, 1.5f);
        EXPECT_NEAR(shift.y, c.move.y, 1.5f);
        lift();
        EXPECT_FALSE(viewer->isDrag);
    }
}

TEST_F(PhotoGesturesTest, ADragStopsAtTheBandOnOneAxisAndGoesOnAlongTheOther) {
    enterPhotoMode();
    fingers(centre);
    fingers(centre + Vec2(0, 70));
    game->runFrames(1);
    ASSERT_TRUE(viewer->isDrag);
    // Far to the right and a little down: x leaves its band (-7.3, -5.7), y stays in (25.8, 26.3).
    Vec2 middle = centre + Vec2(0, 70);
    for (int step = 1; step <= 20; ++step)
        fingers(middle + Vec2(float(step) * 60, -float(step) * 2));
    const Vec3 at = pedestal->position();
    EXPECT_GT(at.x, -7.3f);
    EXPECT_LT(at.x, -5.7f);
    EXPECT_LT(at.x, viewer->startPositionDoll.x - 0.7f);  // the doll moved right on screen, to -x
    EXPECT_LT(at.y, viewer->startPositionDoll.y - 0.05f);
    EXPECT_FLOAT_EQ(at.z, viewer->startPositionDoll.z);
}

TEST_F(PhotoGesturesTest, SpreadingZoomsInAndPinchingOutButNeverToTheLimits) {
    enterPhotoMode();
    const float start = fieldOfView();
    ASSERT_TRUE(game->pinch("DevojkaHolder", 3.0f, 10));
    game->runFrames(1);
    EXPECT_LT(fieldOfView(), start);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(game->pinch("DevojkaHolder", 4.0f, 10));
    EXPECT_GT(fieldOfView(), 10.f);
    EXPECT_LT(fieldOfView(), 12.f);

    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(game->pinch("DevojkaHolder", 0.2f, 10));
    EXPECT_LT(fieldOfView(), 51.f);
    EXPECT_GT(fieldOfView(), 49.f);
}

// The first movement of two fingers that started `apart` pixels from each other, finger 0 moving
// by `move0` and finger 1 by `move1`, decides the gesture (or leaves it open).
TEST_F(PhotoGesturesTest, TheFirstMovementsTellADragFromAZoom) {
    enterPhotoMode();
    struct Case {
        const char* what;
        float apart;
        Vec2 move0, move1;
        bool drag, zoom;
    };
    const Case cases[] = {
        {"far apart: a zoom at once", 520, {5, 0}, {5, 0}, false, true},
        {"both far the same way: a drag", 120, {0, 70}, {0, 70}, true, false},
        {"one far, the other back: a zoom", 120, {70, 0}, {-70, 0}, false, true},
        {"a quarter closer: a zoom", 120, {35, 0}, {-10, 0}, false, true},
        {"a quarter the same way: open", 120, {35, 0}, {35, 0}, false, false},
        {"a little: open", 120, {10, 0}, {10, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 left = centre - Vec2(c.apart / 2, 0), right = centre + Vec2(c.apart / 2, 0);
        game->input().queue(ScriptedInput::touches({left, right}));
        game->input().queue(ScriptedInput::touches({left + c.move0, right + c.move1}));
        game->flushInput();
        EXPECT_EQ(viewer->isDrag, c.drag);
        EXPECT_EQ(viewer->isZoom, c.zoom);
        lift();
        EXPECT_FALSE(viewer->isDrag || viewer->isZoom);
    }
}

TEST_F(PhotoGesturesTest, KeysZoomAndTurnButNotWhileThePostTextIsTyped) {
    enterPhotoMode();
    const Quat turned = pedestal->rotation();
    auto hold = [this](Key key, int frames) {
        game->input().queue(ScriptedInput::keyDown(key));
        for (int i = 1; i < frames; ++i)
            game->input().queue([](InputState&) {});
        game->input().queue(ScriptedInput::keyUp(key));
        game->flushInput();
    };
    hold(Key::Plus, 10);
    const float zoomed = fieldOfView();
    EXPECT_LT(zoomed, 21.5f);
    hold(Key::Left, 5);
    EXPECT_NE(pedestal->rotation(), turned);

    testing::controller(*game).ShowTastature();
    ASSERT_TRUE(game->keyboard().isOpen());
    const Quat before = pedestal->rotation();
    hold(Key::Minus, 10);
    hold(Key::Right, 5);
    EXPECT_EQ(fieldOfView(), zoomed);
    EXPECT_EQ(pedestal->rotation(), before);
}

TEST_F(PhotoGesturesTest, OutsidePhotoModeTwoFingersNeitherZoomNorDrag) {
    const float start = fieldOfView();
    const Vec3 at = pedestal->position();
    ASSERT_TRUE(game->pinch("DevojkaHolder", 3.0f, 10));
    ASSERT_TRUE(game->twoFingerDrag("DevojkaHolder", {150, 40}, 10));
    game->runFrames(2);
    EXPECT_EQ(fieldOfView(), start);
    EXPECT_EQ(pedestal->position(), at);
    EXPECT_FALSE(viewer->isDrag || viewer->isZoom);
}

}  // namespace
}  // namespace atelier
