// Coins from the native side: the two credit messages, their feedback and the reset call.
#include "rewards/get_jar_reciver_manager.h"

#include <gtest/gtest.h>

#include "catalogue/my_player.h"
#include "engine/scene/audio.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"

namespace atelier {
namespace {

// Sends the receiver object text messages as the native side would, then looks at the balance, the
// particles, the sounds and the calls recorded on the bridge.
class CoinCreditsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing::startGame(
            testing::gameOptions(testing::sourceDir() / "tests/rewards/fixtures/coins.scene.xml"));
        ASSERT_TRUE(game->loaded());
        // The balance is static and outlives a test's game, so the player is set up anew each
        // time; the sums below count from 1000 coins.
        MyPlayer::SetPlayer();
        auto* sound = game->find("SoundPoeni")->getComponent<AudioSource>();
        // The clip carries no sound data, only a name and a length: the tests count plays and
        // never listen.
        sound->clip = std::make_shared<AudioClip>("poeni", std::vector<std::uint8_t>{}, 0.3);
        game->runFrames(1);
    }
    // The frame after the message lets the feedback it starts show up before a test counts it.
    void send(const std::string& method, const std::string& text) {
        game->message("GetJarReciverManager", method, text);
        game->runFrames(1);
    }
    // Counts 20 particles as one burst. The division rounds down, so 19 particles would read as
    // none.
    int bursts() const {
        return game->find("Plusici")->getComponent<ParticleEmitter>()->particleCount() / 20;
    }
    int sounds() const { return int(game->audio().played().size()); }

    std::unique_ptr<HeadlessGame> game;
};

TEST_F(CoinCreditsTest, FreeCoinUnitsCountThreeHundredAndAreResetOnTheActivity) {
    // Two units of 300 on top of 1000 make 1600. The same sum must also be in the store, not just
    // in memory.
    send("ReciveTellmaroFreeCoins", "2");
    EXPECT_EQ(MyPlayer::myMoney, 1600);
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(sounds(), 1);
    EXPECT_EQ(game->bridge().callsTo("ResetTellmaroFreeCoins").size(), 1u);
    EXPECT_EQ(game->prefs().getInt("myMoney"), 1600);
}

TEST_F(CoinCreditsTest, OfferCreditsAreCoinsAndCallNothing) {
    // The number is taken as coins, without the factor of 300, and the spaces around it are
    // ignored: 1000 + 150 = 1150.
    send("ReciveJar", " 150 ");
    EXPECT_EQ(MyPlayer::myMoney, 1150);
    EXPECT_TRUE(game->bridge().calls().empty());
}

TEST_F(CoinCreditsTest, TextThatIsNotANumberCreditsNothing) {
    // The last text starts with digits but must not be read as 12: the whole text has to be a
    // number.
    for (const char* text : {"", "lots", "12x"}) {
        SCOPED_TRACE(text);
        send("ReciveJar", text);
        send("ReciveTellmaroFreeCoins", text);
    }
    // Checked once after all six messages, so a credit from any of them would show, as would a
    // reset call.
    EXPECT_EQ(MyPlayer::myMoney, 1000);
    EXPECT_EQ(sounds(), 0);
    EXPECT_TRUE(game->bridge().calls().empty());
}

TEST_F(CoinCreditsTest, TheReceiverSurvivesSceneLoads) {
    EXPECT_TRUE(game->find("GetJarReciverManager")->survivesSceneLoad());
}

}  // namespace
}  // namespace atelier
