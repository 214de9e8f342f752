// The doll viewer: turning the doll, the double tap that resets the view, and the camera holder's
// glide with the background following it.
#include "viewer/rotate_girl.h"

#include <gtest/gtest.h>

#include "dressing/dressing_fixture.h"
#include "engine/scene/camera.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/scene.h"

namespace atelier {
namespace {

// Every test gets its own running dress-up game. The lookups come after the wait for the restore,
// and the raw pointers are borrowed from that game.
class RotateGirlTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing::startDressUp(data.path());
        ASSERT_TRUE(game->loaded());
        ASSERT_TRUE(testing::waitForRestore(*game));
        viewer = testing::mainClass(*game).rotationScript;
        ASSERT_NE(viewer, nullptr);
        pedestal = game->find("Postolje");
        holder = game->find("holder kamere");
    }

    // Moves the view away from its start, as a zoom and a drag would.
    void disturbView() {
        // Both the position and the field of view must differ from what viewIsAtStart() tests; 30
        // against 21.5 makes a reset of only one of them fail.
        pedestal->setPosition(viewer->startPositionDoll + Vec3(0.3f, 0.1f, 0));
        viewer->thisCamera->fieldOfView = 30;
    }

    bool viewIsAtStart() const {
        // Compared exactly, so a reset has to set the start values, not merely come close to them.
        return pedestal->position() == viewer->startPositionDoll && viewer->thisCamera->fieldOfView == 21.5f;
    }

    // Declared before the game so that it is destroyed after it: the folder outlasts the game that
    // was given its path.
    testing::TempDir data;
    std::unique_ptr<HeadlessGame> game;
    RotateGirl* viewer = nullptr;
    SceneObject* pedestal = nullptr;
    SceneObject* holder = nullptr;
};

TEST_F(RotateGirlTest, TwoQuickTapsOnTheDollResetTheView) {
    disturbView();
    ASSERT_TRUE(game->tap("DevojkaHolder"));
    EXPECT_TRUE(viewer->isDoubleTouch);
    EXPECT_FALSE(viewIsAtStart());
    ASSERT_TRUE(game->tap("DevojkaHolder"));
    EXPECT_TRUE(viewIsAtStart());
    EXPECT_FALSE(viewer->isDoubleTouch);
}

TEST_F(RotateGirlTest, TapsMoreThanHalfASecondApartReArmInsteadOfResetting) {
    disturbView();
    ASSERT_TRUE(game->tap("DevojkaHolder"));
    // Past the half-second window, so the next tap counts as the first of a new pair.
    game->moveClock(0.6);
    ASSERT_TRUE(game->tap("DevojkaHolder"));
    EXPECT_FALSE(viewIsAtStart());
    EXPECT_TRUE(viewer->isDoubleTouch);
    EXPECT_EQ(*viewer->startTimeDouble, *viewer->startTimeTap);
}

TEST_F(RotateGirlTest, ASlowTapDoesNotArm) {
    ASSERT_TRUE(game->press("DevojkaHolder"));
    game->moveClock(0.2);
    ASSERT_TRUE(game->release("DevojkaHolder"));
    EXPECT_FALSE(viewer->isDoubleTouch);
}

TEST_F(RotateGirlTest, DraggingAcrossTheDollTurnsThePedestal) {
    const Quat before = pedestal->localRotation();
    ASSERT_TRUE(game->drag("DevojkaHolder", {200, 0}));
    EXPECT_NE(pedestal->localRotation(), before);
    // The flag is static and outlives this test's viewer, so it has to be down again once the drag
    // ends.
    EXPECT_FALSE(RotateGirl::isRotateDoll);
}

TEST_F(RotateGirlTest, TheGlideReachesItsTargetAndTheBackgroundFollows) {
    const Vec3 target = Parser::getCameraVector(1);
    viewer->Target(target);
    ASSERT_TRUE(game->runUntil([&] { return glm::distance(holder->position(), target) <= 0.05f; }, 2000));
    // Worked out from where the holder really stopped, up to 0.05 short of the target. With the
    // holder at kameraHolderOff the background sits exactly at pozadinaHolderOff.
    const float expected = viewer->pozadinaHolderOff -
                           (viewer->kameraHolderOff - holder->position().y) / viewer->koeficijentPomeraj;
    EXPECT_NEAR(game->find("HolderPozadine")->position().y, expected, 1e-4f);
}

TEST_F(RotateGirlTest, SettingTheTargetAgainRestartsTheGlideFromWhereTheHolderIs) {
    viewer->Target(Parser::getCameraVector(1));
    game->runFrames(30);
    const Vec3 midway = holder->position();
    viewer->Target(Parser::getCameraVector(8));
    // The second call has to replace the running glide; two at once would pull the holder towards
    // different targets.
    EXPECT_EQ(game->engine().scene().routines().runningCount(viewer, "Movement"), 1);
    game->runFrames(1);
    EXPECT_LT(glm::distance(holder->position(), Parser::getCameraVector(8)),
              glm::distance(midway, Parser::getCameraVector(8)));
}

TEST(CameraPositionsTest, RowsLessATenthOfHeightAndZeroOutsideTheTable) {
    EXPECT_EQ(Parser::getCameraVector(0), Vec3(-6.3799f, 27.4836f - 0.1f, 5.9548f));
    // Index 3 gives zero although 0 and 8 lie on either side of it, so a range check alone doesn't
    // tell whether a row exists.
    for (int index : {3, 9, -1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Parser::getCameraVector(index), Vec3(0));
    }
}

}  // namespace
}  // namespace atelier
