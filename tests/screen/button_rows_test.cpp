// Buttons of the dress-up screen on the game's own scene, tapped as the player taps them: the coins
// panel's video and close buttons and its backdrop, the free-coins button, the post text panel's close
// button and the back button of the category column.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <variant>

#include "bridge/system_messaging.h"
#include "catalogue/my_player.h"
#include "engine/anim/animator.h"
#include "engine/scene/text_label.h"
#include "photo/photo_game.h"
#include "support/loopback_server.h"
#include "support/worker_answers.h"
#include "viewer/rotate_girl.h"

namespace atelier {
namespace {

using testing::controller;

// The fixture starts the photo game with no cameras. Each test taps or presses scene objects by
// name, lets frames run, and reads the result from the controller's scene state, the calls
// recorded on the bridge and the recorded sounds. Set-up empties both records and openCoins
// empties them again, so the counts in a test come from its own taps. A test that depends on the
// connection calls networkAnswers before the tap that starts the check.
class ButtonRowsTest : public testing::PhotoGame {
protected:
    void SetUp() override {
        startWithCameras(0);
        game->bridge().clear();
        game->audio().clear();
    }
    // The variable belongs to the whole process, so a later test would inherit this test's address
    // if it stayed set.
    void TearDown() override { unsetenv("ATELIER_CONNECTIVITY_URL"); }

    // The internet check asks a loopback server that answers, or a port where nobody listens.
    void networkAnswers(bool answers) {
        const std::string url = answers ? server.url("/generate_204")
                                        : "http://127.0.0.1:" + std::to_string(testing::closedPort()) + "/";
        setenv("ATELIER_CONNECTIVITY_URL", url.c_str(), 1);
    }
    // Open is read from where the panel's button stands, not from a flag, so the slide must have
    // run before asking. That is why 60 frames pass between a tap and this check.
    bool coinsOpen() { return controller(*game).go_InAppButton->localPosition().y < -2.9f; }
    void openCoins() {
        ASSERT_TRUE(game->tap("InApp"));
        game->runFrames(60);
        ASSERT_TRUE(coinsOpen());
        game->bridge().clear();
        game->audio().clear();
    }
    std::vector<std::string> adActions() const {
        std::vector<std::string> actions;
        // A call without arguments is skipped, because reading args[0] would be out of bounds. A
        // first argument that is not a string makes std::get throw and fails the test.
        for (const auto& call : game->bridge().callsTo("startAction"))
            if (!call.args.empty()) actions.push_back(std::get<std::string>(call.args[0]));
        return actions;
    }
    std::vector<std::string> sounds() const {
        std::vector<std::string> names;
        for (const auto& p : game->audio().played())
            names.push_back(p.clip);
        return names;
    }
    // The doll camera's glide target is back at the full view.
    bool zoomedOut() {
        return controller(*game).rotationScript->Target() == controller(*game).rotationScript->startPosition;
    }

    testing::LoopbackServer server{{{204, ""}, {204, ""}}};
};

TEST_F(ButtonRowsTest, TheVideoButtonClosesTheCoinsPanelAndAsksForTheRewardWhenOnline) {
    networkAnswers(true);
    openCoins();
    ASSERT_TRUE(game->tap("InAppGet_Button1"));
    // The reply arrives over a socket some frames later, so the test waits for the action. The 60
    // frames after it finish the slide and would also let a second action show up in the exact
    // comparison below.
    ASSERT_TRUE(testing::runUntilAnswered(*game, [&] { return !adActions().empty(); }));
    game->runFrames(60);
    EXPECT_FALSE(coinsOpen());
    EXPECT_EQ(adActions(), std::vector<std::string>{"Reward"});
    EXPECT_FALSE(sounds().empty());
}

TEST_F(ButtonRowsTest, OfflineTheVideoButtonClosesThePanelAndShowsTheToastOnly) {
    networkAnswers(false);
    openCoins();
    ASSERT_TRUE(game->tap("InAppGet_Button1"));
    // The toast proves that the check has been answered. Without this wait, an empty list of
    // actions could just mean that the answer is still on its way.
    ASSERT_TRUE(testing::runUntilAnswered(
        *game, [&] { return SystemMessaging::Show->systemText->text() == "No Connection!"; }));
    game->runFrames(60);
    EXPECT_FALSE(coinsOpen());
    EXPECT_TRUE(adActions().empty());
}

TEST_F(ButtonRowsTest, ThePanelsCloseButtonClosesItWithoutAVideo) {
    networkAnswers(true);
    openCoins();
    ASSERT_TRUE(game->tap("InAppGet_Close"));
    game->runFrames(60);
    EXPECT_FALSE(coinsOpen());
    EXPECT_TRUE(adActions().empty());
}

TEST_F(ButtonRowsTest, TheBackdropClosesTheCoinsPanelOnlyWhenReleasedOnIt) {
    openCoins();
    ASSERT_TRUE(game->press("Plane016"));
    // The pointer moves 2000 units away while held, so the release lands off the backdrop where
    // the press began.
    game->pointer(*game->screenPointOf("Plane016") + Vec2(0, -2000));
    game->up();
    game->runFrames(60);
    EXPECT_TRUE(coinsOpen());
    EXPECT_TRUE(zoomedOut());

    // Beside the panel, where only the backdrop is.
    const Vec2 beside{100, 1000};
    // This makes sure the backdrop is what the point hits, so the closing below can't be credited
    // to another button.
    ASSERT_EQ(controller(*game).RaycastFunction(Vec3(beside, 0)), "Plane016");
    game->pointer(beside);
    game->down();
    game->up();
    game->runFrames(60);
    EXPECT_FALSE(coinsOpen());
}

TEST_F(ButtonRowsTest, TheFreeCoinsButtonOnlyClicks) {
    // The balance is static and carries over from start-up, so it is compared with its earlier
    // value and not with a fixed number.
    const int coins = MyPlayer::myMoney;
    object("Free coins holder").setActive(true);  // the start-up hides it; a build with the offer shows it
    ASSERT_TRUE(game->tap("Free coins dugme"));
    game->runFrames(30);
    EXPECT_EQ(sounds().size(), 1u);
    EXPECT_TRUE(game->bridge().calls().empty());
    EXPECT_FALSE(coinsOpen());
    EXPECT_EQ(MyPlayer::myMoney, coins);
}

TEST_F(ButtonRowsTest, ThePostTextsCloseButtonClosesKeyboardAndPanel) {
    enterPhotoMode();
    takePicture();
    ASSERT_TRUE(game->tap("Share ikone_0"));
    ASSERT_TRUE(game->tap("GetTastature"));
    ASSERT_TRUE(game->keyboard().isOpen());
    // The taps that led here may have played sounds too. Clearing them makes the count of one
    // below stand for the close button alone.
    game->audio().clear();
    ASSERT_TRUE(game->tap("ShareClose"));
    EXPECT_FALSE(game->keyboard().isOpen());
    EXPECT_EQ(controller(*game).keyBoard, nullptr);
    EXPECT_FALSE(object("HolderTextInput").activeSelf());
    EXPECT_TRUE(object("Share IKONE").activeSelf());
    EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(ButtonRowsTest, TheBackButtonReturnsToTheIntro) {
    ASSERT_TRUE(game->tap("Back"));
    EXPECT_EQ(adActions(), std::vector<std::string>{"BackButton"});
    EXPECT_TRUE(object("Camera intro").activeSelf());
    // 2 is the value that brings the intro back; it turns to 4 once the intro rests. The test runs
    // no further frames after the tap, so it still reads 2.
    EXPECT_EQ(object("intro maska").getComponent<Animator>()->getInteger("Start"), 2);
    EXPECT_EQ(sounds().size(), 1u);
}

}  // namespace
}  // namespace atelier
