// Asking the native side for coins on the game's own scene: the free-coins offer needs the network.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bridge/system_messaging.h"
#include "engine/scene/text_label.h"
#include "support/game_fixture.h"
#include "support/loopback_server.h"
#include "support/worker_answers.h"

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

    void probe(const std::string& url) { setenv("ATELIER_CONNECTIVITY_URL", url.c_str(), 1); }
    bool toastSays(const std::string& text) const {
        return SystemMessaging::Show && SystemMessaging::Show->systemText->text() == text;
    }

    testing::TempDir data;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(CoinOffersTest, WithoutAConnectionTheOfferShowsTheToastAndCallsNothing) {
    probe("http://127.0.0.1:" + std::to_string(testing::closedPort()) + "/");
    testing::controller(*game).GetInApp_Jar();
    ASSERT_TRUE(testing::runUntilAnswered(*game, [&] { return toastSays("No Connection!"); }));
    game->runFrames(2);
    EXPECT_TRUE(game->bridge().callsTo("GetJar").empty());
}

TEST_F(CoinOffersTest, WithAConnectionTheOfferOpensOnceTheNetworkAnswered) {
    testing::LoopbackServer server({{204, ""}});
    probe(server.url("/generate_204"));
    // The probe runs on a worker: on loopback it may answer before the routine first looks, so the
    // call can come in this frame or a later one, but only once.
    testing::controller(*game).GetInApp_Jar();
    ASSERT_TRUE(testing::runUntilAnswered(*game, [&] { return !game->bridge().callsTo("GetJar").empty(); }));
    EXPECT_EQ(game->bridge().callsTo("GetJar").size(), 1u);
    EXPECT_FALSE(toastSays("No Connection!"));
}

}  // namespace
}  // namespace atelier
