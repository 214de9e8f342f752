/*
 * Checks which scene object's audio source each static SoundManager call plays, using the headless
 * audio's record of played clips. The fixture gives each named source a clip bearing its object's
 * own name, so the record reads as a list of objects. Calls that find no source, or come after the
 * game is destroyed, must pass quietly.
 */
#include "game_services/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/scene/audio.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"

namespace atelier {
namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing::startGame(testing::gameOptions(
            testing::sourceDir() / "tests/game_services/fixtures/input_and_sounds.scene.xml"));
        ASSERT_TRUE(game->loaded());
        for (const char* name : {"SoundClick", "SoundShutter", "SoundStars", "SoundBuy", "SoundPopout"}) {
            auto* source = game->find(name)->getComponent<AudioSource>();
            // The clip carries no sample data because the tests compare only names.
            source->clip = std::make_shared<AudioClip>(name, std::vector<std::uint8_t>{}, 0.2);
        }
    }
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const auto& p : game->audio().played())
            names.push_back(p.clip);
        return names;
    }

    std::unique_ptr<HeadlessGame> game;
};

TEST_F(SoundManagerTest, EachCallPlaysItsObjectsSource) {
    SoundManager::PlayClick();
    SoundManager::PlayThumbnail();
    SoundManager::PlayShutter();
    SoundManager::PlayStars();
    SoundManager::PlayCategory();
    SoundManager::PlayBuy();
    SoundManager::PlayPopout();
    // Thumbnail shares the click's object and category shares the stars', so seven calls name five
    // objects, in call order.
    EXPECT_EQ(played(), (std::vector<std::string>{"SoundClick", "SoundClick", "SoundShutter", "SoundStars",
                                                  "SoundStars", "SoundBuy", "SoundPopout"}));
}

TEST_F(SoundManagerTest, AnObjectWithoutASourceIsSilent) {
    SoundManager::PlayPoeni();
    EXPECT_TRUE(played().empty());
}

TEST_F(SoundManagerTest, ItsObjectSurvivesSceneLoads) {
    EXPECT_TRUE(game->find("Main Camera")->survivesSceneLoad());
}

TEST_F(SoundManagerTest, AfterTheGameEndsCallsAreHarmless) {
    // With the game destroyed, the static call has no scene left to play in; the test passes if it
    // returns without crashing.
    game.reset();
    SoundManager::PlayClick();
    SUCCEED();
}

}  // namespace
}  // namespace atelier
