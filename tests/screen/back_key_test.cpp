// The back key on the game's own scene walks down from the topmost open panel, one panel a press:
// the daily reward, the gift card, the coins panel, the on-screen keyboard (with the post text
// panel under it), the post text panel, the framed picture, photo mode, and then the intro. Every
// press on the dress-up screen also logs the three panels' scales.
#include <gtest/gtest.h>

#include "catalogue/catalogue_game.h"
#include "catalogue/parser.h"
#include "engine/anim/animation_player.h"
#include "photo/photo_game.h"
#include "rewards/daily_rewards.h"

namespace atelier {
namespace {

using testing::controller;

class BackKeyTest : public testing::PhotoGame {
protected:
    void SetUp() override { startWithCameras(0); }

    float localY(const std::string& name) { return object(name).localPosition().y; }
    bool rewardOpen() { return localY("Claim money_2") < 0.2f; }
    bool giftOpen() { return localY("Kartica pokloni_2") < -2.9f; }
    bool coinsOpen() { return controller(*game).go_InAppButton->localPosition().y < -2.9f; }
    bool keyboardOpen() { return game->keyboard().isOpen(); }
    bool postTextOpen() { return object("HolderTextInput").activeSelf(); }
    bool frameShows() {
        AnimationState* arrival =
            object("okvir slike").getComponent<AnimationPlayer>()->state("Fotka dolazi");
        return arrival && arrival->speed > 0;
    }
    bool photoMode() { return rendererOn("ScreenShotClose"); }
    bool introShows() { return object("Camera intro").activeSelf(); }

    void back() {
        game->key(Key::Escape);
        game->runFrames(90);
    }
    void openPostText() {
        ASSERT_TRUE(game->tap("Share ikone_0"));
        game->runFrames(2);
    }
    // Every panel of the chain open at once, as no single flow of the game opens them.
    void openEverything() {
        enterPhotoMode();
        takePicture();
        openPostText();
        ASSERT_TRUE(game->tap("GetTastature"));
        controller(*game).showInApp(true);
        // The gift card only slides: it is put where its clip leaves it open, showing the teaser of
        // the next batch (its clock on), after which no other card follows.
        SceneObject& gift = object("Kartica pokloni_2");
        object("Kartica pokloni_0").getComponent<Renderer>()->setEnabled(true);
        gift.setLocalPosition({gift.localPosition().x, -3.3f, gift.localPosition().z});
        Parser::isInterfaceBusy = true;
        object("Claim money_2").getComponent<DailyRewards>()->ShowDailyRewards(game->engine().now());
        game->runFrames(90);
    }
};

TEST_F(BackKeyTest, EachPressClosesTheTopmostPanelOnly) {
    openEverything();
    EXPECT_TRUE(rewardOpen());
    EXPECT_TRUE(giftOpen());
    EXPECT_TRUE(coinsOpen());
    EXPECT_TRUE(keyboardOpen());
    EXPECT_TRUE(postTextOpen());
    EXPECT_TRUE(frameShows());

    back();
    EXPECT_FALSE(rewardOpen());
    EXPECT_TRUE(giftOpen() && coinsOpen() && keyboardOpen());

    back();
    EXPECT_FALSE(giftOpen());
    EXPECT_TRUE(coinsOpen() && keyboardOpen());

    back();
    EXPECT_FALSE(coinsOpen());
    EXPECT_TRUE(keyboardOpen() && postTextOpen());

    back();
    EXPECT_FALSE(keyboardOpen() || postTextOpen());
    EXPECT_TRUE(frameShows());

    openPostText();
    ASSERT_TRUE(postTextOpen());
    back();
    EXPECT_FALSE(postTextOpen());
    EXPECT_TRUE(frameShows());

    back();
    EXPECT_FALSE(frameShows());
    EXPECT_TRUE(photoMode());

    back();
    EXPECT_FALSE(photoMode());
    EXPECT_FALSE(introShows());

    back();
    EXPECT_TRUE(introShows());
}

TEST_F(BackKeyTest, APressOnTheDressUpScreenLogsThePanelsScales) {
    testing::LogLines log;
    back();
    EXPECT_TRUE(log.contains("Claim money_2 localScale = (6.5, 6.5, 1.0)"));
    EXPECT_TRUE(log.contains("Kartica pokloni_2 localScale = (7.4, 4.9, 1.0)"));
    EXPECT_TRUE(log.contains(controller(*game).go_InAppButton->name() + " localScale = ("));
}

}  // namespace
}  // namespace atelier
