// Toasts wait for the one on screen; the internet check runs off the frame loop, lets the action
// run when the network answers, and shows "No Connection!" when it does not.
#include "bridge/system_messaging.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/scene/text_label.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"
#include "support/loopback_server.h"
#include "support/worker_answers.h"

namespace atelier {
namespace {

class SystemMessagingTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing::startGame(
            testing::gameOptions(testing::sourceDir() / "tests/bridge/fixtures/toast.scene.xml"));
        ASSERT_TRUE(game->loaded());
        game->runFrames(1);
        ASSERT_NE(SystemMessaging::Show, nullptr);
    }
    void TearDown() override { unsetenv("ATELIER_CONNECTIVITY_URL"); }

    const std::string& shownText() const { return SystemMessaging::Show->systemText->text(); }
    bool showing() const { return SystemMessaging::Show->systemAnimator->isInState("SystemMesage"); }
    // The check runs as a routine of the component that acts on it; here the toast's own.
    SystemMessaging& checker() const { return *SystemMessaging::Show; }

    std::unique_ptr<HeadlessGame> game;
};

TEST_F(SystemMessagingTest, ASecondToastWaitsForTheFirstToEnd) {
    SystemMessaging::Show->RegularMessage("First");
    EXPECT_EQ(shownText(), "First");
    EXPECT_TRUE(showing());
    SystemMessaging::Show->RegularMessage("Second");
    game->runFrames(30);
    EXPECT_EQ(shownText(), "First");
    ASSERT_TRUE(game->runUntil([&] { return shownText() == "Second"; }, 120));
    EXPECT_TRUE(showing());
}

TEST_F(SystemMessagingTest, WithoutAnAnswerTheCheckSaysSoAndDoesNotAct) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(testing::closedPort()) + "/";
    testing::TempDir dir;
    std::ofstream(dir.path() / "ok") << "ok";
    // A readable file says nothing about the network.
    for (const std::string& url : {closed, "file://" + (dir.path() / "ok").string()}) {
        SCOPED_TRACE(url);
        setenv("ATELIER_CONNECTIVITY_URL", url.c_str(), 1);
        testing::LogCapture log;
        bool acted = false;
        checker().startRoutine(SystemMessaging::CheckForInternetConnection([&acted] { acted = true; }));
        ASSERT_TRUE(testing::runUntilAnswered(*game, [&] { return showing(); }));
        EXPECT_EQ(shownText(), "No Connection!");
        EXPECT_FALSE(acted);
        ASSERT_TRUE(game->runUntil([&] { return !showing(); }, 600));
    }
}

TEST_F(SystemMessagingTest, AnAnsweringNetworkLetsTheActionRunQuietly) {
    testing::LoopbackServer server({{204, ""}});
    setenv("ATELIER_CONNECTIVITY_URL", server.url("/generate_204").c_str(), 1);
    bool acted = false;
    checker().startRoutine(SystemMessaging::CheckForInternetConnection([&acted] { acted = true; }));
    ASSERT_TRUE(testing::runUntilAnswered(*game, [&] { return acted; }));
    EXPECT_FALSE(showing());
}

TEST_F(SystemMessagingTest, FramesGoOnWhileTheNetworkIsSilent) {
    auto silent = std::make_unique<testing::SilentListener>();
    setenv("ATELIER_CONNECTIVITY_URL", ("http://127.0.0.1:" + std::to_string(silent->port()) + "/").c_str(),
           1);
    testing::LogCapture log;
    bool acted = false;
    checker().startRoutine(SystemMessaging::CheckForInternetConnection([&acted] { acted = true; }));
    const std::uint64_t before = game->engine().frameCount();
    game->runFrames(10);
    EXPECT_EQ(game->engine().frameCount(), before + 10);
    EXPECT_FALSE(showing());  // no answer yet, so no toast either
    silent.reset();           // the connection is refused now: the answer comes
    ASSERT_TRUE(testing::runUntilAnswered(*game, [&] { return showing(); }));
    EXPECT_EQ(shownText(), "No Connection!");
    EXPECT_FALSE(acted);
}

}  // namespace
}  // namespace atelier
