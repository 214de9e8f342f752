// Toasts wait for the one on screen; the internet check shows "No Connection!" when the network does
// not answer.
#include "bridge/system_messaging.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/anim/animator.h"
#include "engine/scene/text_label.h"
#include "engine/scene/type_registry.h"
#include "platform/headless/headless_game.h"
#include "screen/game_types.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace atelier {
namespace {

class SystemMessagingTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessOptions options;
        options.scene = testing::sourceDir() / "tests/bridge/fixtures/toast.scene.xml";
        options.registerTypes = [] { registerGameTypes(TypeRegistry::global()); };
        game = std::make_unique<HeadlessGame>(options);
        ASSERT_TRUE(game->loaded());
        game->runFrames(1);
        ASSERT_NE(SystemMessaging::Show, nullptr);
    }
    void TearDown() override { unsetenv("ATELIER_CONNECTIVITY_URL"); }

    const std::string& shownText() const { return SystemMessaging::Show->systemText->text(); }
    bool showing() const { return SystemMessaging::Show->systemAnimator->isInState("SystemMesage"); }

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

TEST_F(SystemMessagingTest, WithoutANetworkTheCheckFailsAndSaysSo) {
    testing::TempDir dir;
    setenv("ATELIER_CONNECTIVITY_URL", ("file://" + (dir.path() / "missing").string()).c_str(), 1);
    testing::LogCapture log;
    EXPECT_FALSE(SystemMessaging::CheckForInternetConnection());
    EXPECT_EQ(shownText(), "No Connection!");
}

TEST_F(SystemMessagingTest, AnAnsweringNetworkPassesQuietly) {
    testing::TempDir dir;
    std::ofstream(dir.path() / "ok") << "ok";
    setenv("ATELIER_CONNECTIVITY_URL", ("file://" + (dir.path() / "ok").string()).c_str(), 1);
    EXPECT_TRUE(SystemMessaging::CheckForInternetConnection());
    EXPECT_FALSE(showing());
}

}  // namespace
}  // namespace atelier
