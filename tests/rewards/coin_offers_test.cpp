// Asking the native side for coins on the game's own scene: the free-coins offer needs the network.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "bridge/system_messaging.h"
#include "engine/scene/text_label.h"
#include "support/game_fixture.h"

namespace atelier {
namespace {

class CoinOffersTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing::startGame(data.path());
        ASSERT_TRUE(game->loaded());
        ASSERT_TRUE(testing::runUntilInteractive(*game));
        game->bridge().clear();
    }
    void TearDown() override { unsetenv("ATELIER_CONNECTIVITY_URL"); }

    void networkAnswers(bool answers) {
        const auto page = network.path() / "page";
        if (answers) std::ofstream(page) << "ok";
        setenv("ATELIER_CONNECTIVITY_URL", ("file://" + page.string()).c_str(), 1);
    }

    testing::TempDir data, network;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(CoinOffersTest, WithoutAConnectionTheOfferShowsTheToastAndCallsNothing) {
    networkAnswers(false);
    testing::controller(*game).GetInApp_Jar();
    EXPECT_TRUE(game->bridge().callsTo("GetJar").empty());
    ASSERT_NE(SystemMessaging::Show, nullptr);
    EXPECT_EQ(SystemMessaging::Show->systemText->text(), "No Connection!");
}

TEST_F(CoinOffersTest, WithAConnectionTheOfferOpens) {
    networkAnswers(true);
    testing::controller(*game).GetInApp_Jar();
    EXPECT_EQ(game->bridge().callsTo("GetJar").size(), 1u);
}

}  // namespace
}  // namespace atelier
