// The mute setting on the game's own scene: M silences every sound effect, and the choice is kept
// in the preference store for the next start.
#include <gtest/gtest.h>

#include "engine/prefs/pref_store.h"
#include "engine/scene/audio.h"
#include "game_services/input.h"
#include "game_services/sound_manager.h"
#include "support/game_fixture.h"

namespace atelier {
namespace {

std::unique_ptr<HeadlessGame> startOnDressUp(const testing::TempDir& data) {
    auto game = testing::startGame(data.path());
    EXPECT_TRUE(game->loaded());
    EXPECT_TRUE(testing::runUntilInteractive(*game));
    testing::leaveIntro(*game);
    game->runFrames(1);
    return game;
}

void pressKey(HeadlessGame& game, Key key) {
    game.key(key);
    game.flushInput();
    game.runFrames(1);
}

// Whether a tap on a category sounds.
bool aTapSounds(HeadlessGame& game, const char* category) {
    game.audio().clear();
    EXPECT_TRUE(game.tap(category));
    game.runFrames(60);
    return !game.audio().played().empty();
}

TEST(Mute, MSilencesTheSoundsAndTheChoiceIsKeptForTheNextStart) {
    testing::TempDir data;
    {
        auto game = startOnDressUp(data);
        ASSERT_FALSE(SoundManager::Muted());
        pressKey(*game, Key::M);
        EXPECT_TRUE(SoundManager::Muted());
        PrefStore onDisk;
        ASSERT_TRUE(onDisk.open(game->prefs().file()));
        EXPECT_EQ(onDisk.getInt(SoundManager::kMutedKey), 1) << "saved at once, not only at the end";
        EXPECT_FALSE(aTapSounds(*game, "Category_1"));
    }

    auto again = startOnDressUp(data);
    EXPECT_TRUE(SoundManager::Muted());
    pressKey(*again, Key::M);
    EXPECT_FALSE(SoundManager::Muted());
    EXPECT_EQ(again->prefs().getInt(SoundManager::kMutedKey), 0);
    EXPECT_TRUE(aTapSounds(*again, "Category_2"));
    Input::reset();
}

}  // namespace
}  // namespace atelier
