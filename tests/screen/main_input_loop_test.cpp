// The dress-up screen's buttons and back key, on the game's own scene with the intro left.
#include <gtest/gtest.h>

#include <cstdlib>

#include "catalogue/my_player.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_object.h"
#include "game_services/input.h"
#include "support/game_fixture.h"
#include "support/loopback_server.h"
#include "support/worker_answers.h"

namespace atelier {
namespace {

using testing::controller;

// Each test gets a fresh game on an empty folder of its own, run until it takes input and then
// moved past the intro. The tests drive the buttons with tap, or with a separate press and release
// where the place of the release matters, let the panels finish moving, and read the result from
// the controller, the renderers, the sounds played or the calls recorded on the bridge.
class MainInputLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing::startGame(data.path());
        ASSERT_TRUE(game->loaded());
        ASSERT_TRUE(testing::runUntilInteractive(*game));
        introCamera()->setActive(false);  // as the intro's leave animation ends
        // One frame runs with the camera off, so the first input of a test already meets the
        // dress-up screen.
        game->runFrames(1);
    }

    SceneObject* introCamera() { return game->scene().findIncludingInactive("Camera intro"); }
    SceneObject& object(const std::string& name) {
        SceneObject* found = game->scene().findIncludingInactive(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    bool rendererOn(const std::string& name) {
        auto* renderer = object(name).getComponent<Renderer>();
        // An object without a Renderer counts as not shown, the same as one whose renderer is off.
        return renderer && renderer->enabled();
    }
    float coinsPanelY() { return controller(*game).go_InAppButton->localPosition().y; }
    void settle() { game->runFrames(90); }

    // Declared before the game so that it is destroyed after it: the folder outlives the game that
    // uses it.
    testing::TempDir data;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(MainInputLoopTest, ACategoryOpensOnlyWhenReleasedOnItsOwnButton) {
    ASSERT_TRUE(game->press("Category_2"));
    ASSERT_TRUE(game->release("Category_5"));
    settle();
    // -1 means that no category has been chosen yet; the release on another button must choose
    // neither of the two.
    EXPECT_EQ(controller(*game).currentCategory, -1);

    ASSERT_TRUE(game->tap("Category_2"));
    settle();
    EXPECT_EQ(controller(*game).currentCategory, 2);
    EXPECT_TRUE(rendererOn("Plane005"));
}

TEST_F(MainInputLoopTest, TheCategoryCloserClosesWhereverItIsReleased) {
    ASSERT_TRUE(game->tap("Category_1"));
    settle();
    ASSERT_TRUE(game->press("Plane005"));
    ASSERT_TRUE(game->release("Category_3"));
    settle();
    EXPECT_FALSE(rendererOn("Plane005"));
    EXPECT_EQ(controller(*game).currentCategory, 1);  // the list leaves; the category stays chosen
}

TEST_F(MainInputLoopTest, TheCoinsPanelOpensAndTheBackKeyClosesIt) {
    // The resting height is measured before the tap, so the last check asks for a return to the
    // same place, not to a fixed number.
    const float closed = coinsPanelY();
    ASSERT_TRUE(game->tap("InApp"));
    settle();
    EXPECT_LT(coinsPanelY(), -2.9f);
    game->key(Key::Escape);
    settle();
    EXPECT_NEAR(coinsPanelY(), closed, 0.01f);
}

TEST_F(MainInputLoopTest, TheRewardedVideoIsAskedForOnceTheNetworkAnswered) {
    // Counts the startAction calls whose whole argument list is the one string "Reward". Each
    // comparison adds 0 or 1, so a call with another action or with extra arguments adds nothing.
    const auto rewardAsks = [&] {
        int asks = 0;
        for (const RecordedCall& call : game->bridge().callsTo("startAction"))
            asks += call.args == std::vector<NativeArg>{std::string("Reward")};
        return asks;
    };
    testing::LoopbackServer server({{204, ""}});
    // The environment must name the loopback server before the taps below, or the probe would not
    // be answered by it.
    setenv("ATELIER_CONNECTIVITY_URL", server.url("/generate_204").c_str(), 1);
    ASSERT_TRUE(game->tap("InApp"));
    settle();
    // The probe runs on a worker: on loopback it may answer before the routine first looks, so the
    // video can be asked for in the tap's own frames or later, but only once.
    ASSERT_TRUE(game->tap("InAppGet_Button1"));
    EXPECT_TRUE(testing::runUntilAnswered(*game, [&] { return rewardAsks() > 0; }));
    // The wait above stops at the first request; these further frames give a wrongly repeated one
    // time to appear.
    game->runFrames(10);
    EXPECT_EQ(rewardAsks(), 1);
    unsetenv("ATELIER_CONNECTIVITY_URL");
}

TEST_F(MainInputLoopTest, TheBackKeyWithNothingOpenReturnsToTheIntro) {
    game->key(Key::Escape);
    EXPECT_TRUE(introCamera()->activeSelf());
    auto* animator = object("intro maska").getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->getInteger("Start"), 2);
}

TEST_F(MainInputLoopTest, ABackgroundButtonShowsItsBackgroundAlone) {
    struct Case {
        const char* button;
        size_t background;
    };
    // Buttons and backgrounds run in opposite order: the first button shows index 2, so the loop
    // expects false, false, true. Nothing is reset between cases, so each tap must also hide the
    // background of the one before.
    for (Case c : {Case{"Pozadina dugme1", 2}, Case{"Pozadina dugme002", 1}, Case{"Pozadina dugme003", 0}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(game->tap(c.button));
        const auto& backgrounds = controller(*game).listBackgrounds;
        for (size_t i = 0; i < backgrounds.size(); ++i)
            EXPECT_EQ(backgrounds[i]->activeSelf(), i == c.background) << i;
    }
}

// The like button is the one row of the post text panel that acts wherever the release ends.
TEST_F(MainInputLoopTest, TheLikeButtonClicksWhereverItIsReleased) {
    // The panel is switched on directly, without the steps that lead to it in play.
    object("HolderTextInput").setActive(true);
    game->runFrames(1);
    // Earlier sounds are dropped, so the single sound counted below can only come from this press
    // and release.
    game->audio().clear();
    ASSERT_TRUE(game->press("LikeFacebook"));
    ASSERT_TRUE(game->release("ShareClose"));
    EXPECT_EQ(game->audio().played().size(), 1u);
    EXPECT_TRUE(object("HolderTextInput").activeSelf());  // the close button under the release did nothing
}

TEST_F(MainInputLoopTest, ThePhotoButtonEntersPhotoMode) {
    ASSERT_TRUE(game->tap("ScreenShot"));
    EXPECT_TRUE(MyPlayer::isInPhotoMode);
    EXPECT_TRUE(Input::multiTouchEnabled);
    EXPECT_TRUE(rendererOn("ScreenShotClose"));
    EXPECT_NE(game->scene().findIncludingInactive("ScreenShotPlay"), nullptr);
    EXPECT_TRUE(rendererOn("HolderTutorialGesture"));  // the touch screen's hint: fingers, not the mouse
    EXPECT_FALSE(rendererOn("Gestures mouse"));
}

TEST_F(MainInputLoopTest, TheSnapshotButtonDoesNothingWhileTheLiveCameraIsHidden) {
    game->audio().clear();
    game->tap("Interfejs splash ekran_3");
    // Silence is the evidence here; the result of the tap itself is not checked.
    EXPECT_TRUE(game->audio().played().empty());
}

TEST_F(MainInputLoopTest, WithInteractionOffNoButtonAndNoBackKeyActs) {
    Input::TurnOffUserInteraction();
    // Both inputs have a visible effect in the tests above: this tap chooses category 2, and
    // Escape with nothing open brings the intro back. Unchanged values therefore show that the
    // input was ignored.
    game->tap("Category_2");
    game->key(Key::Escape);
    settle();
    EXPECT_EQ(controller(*game).currentCategory, -1);
    EXPECT_FALSE(introCamera()->activeSelf());
}

TEST_F(MainInputLoopTest, WhileTheIntroShowsNoButtonReacts) {
    introCamera()->setActive(true);
    // No frame runs after the camera comes on, so the hit test must look at the camera's state
    // when it is called. An empty name means nothing was hit.
    EXPECT_EQ(controller(*game).RaycastFunction(Vec3(960, 540, 0)), "");
}

}  // namespace
}  // namespace atelier
