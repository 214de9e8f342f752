// The settings panel on the game's own scene: its button opens it, its sound switch mutes and
// shows the setting in force, and the back key, the close button and the shade close it without
// leaving the dress-up screen.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "game_services/input.h"
#include "game_services/sound_manager.h"
#include "screen/settings_panel.h"
#include "support/game_fixture.h"

namespace atelier {
namespace {

using testing::controller;

class SettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testing::startGame(data.path());
        ASSERT_TRUE(game->loaded());
        ASSERT_TRUE(testing::runUntilInteractive(*game));
        introCamera()->setActive(false);
        game->runFrames(1);
        panel = componentOf<SettingsPanel>(game->find("Settings panel"));
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override { Input::reset(); }

    SceneObject* introCamera() { return game->scene().findIncludingInactive("Camera intro"); }
    bool shows(const char* name) { return game->find(name) != nullptr; }
    void pressKey(Key key) {
        game->key(key);
        game->flushInput();
        game->runFrames(2);
    }

    testing::TempDir data;
    std::unique_ptr<HeadlessGame> game;
    SettingsPanel* panel = nullptr;
};

TEST_F(SettingsPanelTest, TheSoundSwitchMutesAndShowsTheSettingInForce) {
    ASSERT_TRUE(game->tap("Settings"));
    ASSERT_TRUE(panel->isOpen());
    EXPECT_TRUE(shows("Sound on icon"));
    EXPECT_FALSE(shows("Sound off icon"));

    ASSERT_TRUE(game->tap("Settings sound"));
    EXPECT_TRUE(SoundManager::Muted());
    EXPECT_EQ(game->prefs().getInt(SoundManager::kMutedKey), 1);
    EXPECT_TRUE(shows("Sound off icon"));
    EXPECT_FALSE(shows("Sound on icon"));

    pressKey(Key::M);  // the key and the switch are one setting
    EXPECT_FALSE(SoundManager::Muted());
    EXPECT_TRUE(shows("Sound on icon"));
}

TEST_F(SettingsPanelTest, BackClosesThePanelAndGoesNoFurther) {
    ASSERT_TRUE(game->tap("Settings"));
    ASSERT_TRUE(panel->isOpen());
    pressKey(Key::Escape);
    game->runFrames(30);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(introCamera()->activeSelf()) << "the dress-up screen stays";

    ASSERT_TRUE(game->tap("Settings"));
    ASSERT_TRUE(panel->isOpen());
    ASSERT_TRUE(game->tap("Settings close"));
    EXPECT_FALSE(panel->isOpen());

    // The shade's centre lies under the card: a press off the card, in the corner.
    ASSERT_TRUE(game->tap("Settings"));
    ASSERT_TRUE(panel->isOpen());
    game->pointer(Vec2(60, 60));
    game->down();
    game->up();
    game->runFrames(1);
    EXPECT_FALSE(panel->isOpen());
}

TEST_F(SettingsPanelTest, ItsButtonHidesWhileAListIsOpen) {
    ASSERT_TRUE(game->tap("Category_1"));
    game->runFrames(90);
    ASSERT_TRUE(controller(*game).isItemListOpen);
    EXPECT_FALSE(shows("Settings"));
    panel->open();
    EXPECT_FALSE(panel->isOpen()) << "nor does it open over the list";

    ASSERT_TRUE(game->tap("Plane005"));
    game->runFrames(90);
    EXPECT_TRUE(shows("Settings"));
}

}  // namespace
}  // namespace atelier
