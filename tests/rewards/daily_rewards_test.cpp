// The daily reward panel, shown by the calendar on the game's own scene: the five-day streak, the
// claim by button and by back key, and what a missed day or an unclaimed panel does.
#include <gtest/gtest.h>

#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/core/text.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/material.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/renderer.h"
#include "engine/scene/text_label.h"
#include "engine/scene/texture.h"
#include "rewards/calendar_game.h"

namespace atelier {
namespace {

using testing::kDay;

class DailyRewardsTest : public testing::CalendarGame {
protected:
    // A first start with the releases over, so that no gift card stands before the reward.
    void firstStart() {
        startAt(at(5, 12));
        prefs().setInt("dayNotification", 15);
        prefs().save();
    }
    // The next start a day and a minute after the reward before was shown.
    void nextDay() { startAt(lastShown().addSeconds(kDay + 60)); }
    DateTime lastShown() { return *DateTime::parse(prefs().getString("LastDailyRewards")); }

    float markerX() { return object("Claim money_0").localPosition().x; }
    std::string amountShown() { return object("Claim amount").getComponent<TextLabel>()->text(); }
    bool claimable() { return object("Claim money_1").getComponent<BoxCollider>()->enabled(); }
    int coinsFlying() { return object("coins collected").getComponent<ParticleEmitter>()->particleCount(); }
    void claim() {
        ASSERT_TRUE(game->tap("Claim money_1"));
        settle();
    }
};

// The marker covers the day it pays: around the day's card and not much larger, nearer the camera,
// and opaque over the day's own amount, so that one amount shows and not two drawn over each other.
TEST_F(DailyRewardsTest, TheMarkerCoversTheDayItPaysWithOneAmountShowing) {
    firstStart();
    for (int day = 1; day <= 5; ++day) {
        SCOPED_TRACE(day);
        nextDay();
        settle();
        ASSERT_TRUE(rewardPanelOpen());
        auto* marker = object("Claim marker").getComponent<Renderer>();
        const Bounds mark = marker->bounds();
        const Bounds card = object(str("Day ", day, " card")).getComponent<Renderer>()->bounds();
        const Bounds own = object(str("Day ", day, " amount")).getComponent<TextLabel>()->bounds();
        for (int axis : {0, 1}) {
            EXPECT_LE(mark.min()[axis], card.min()[axis]);
            EXPECT_GE(mark.max()[axis], card.max()[axis]);
            EXPECT_LE(mark.size()[axis], card.size()[axis] * 1.25f);
        }
        EXPECT_LT(mark.center.z, own.center.z) << "the marker is in front of the day's amount";
        // The picture is opaque wherever the day's amount lies under it.
        const Image& picture = marker->sharedMaterial()->mainTexture()->image();
        for (float fx : {0.0f, 0.5f, 1.0f})
            for (float fy : {0.0f, 0.5f, 1.0f}) {
                const float x = own.min().x + own.size().x * fx;
                const float y = own.min().y + own.size().y * fy;
                const int px = int((x - mark.min().x) / mark.size().x * float(picture.width - 1));
                const int py = int((y - mark.min().y) / mark.size().y * float(picture.height - 1));
                EXPECT_EQ(picture.at(px, py)[3], 255) << px << "," << py;
            }
        EXPECT_EQ(amountShown(), object(str("Day ", day, " amount")).getComponent<TextLabel>()->text());
        claim();
    }
}

TEST_F(DailyRewardsTest, TheStreakPaysThirtyToOneHundredFiftyAndThenStartsOver) {
    firstStart();
    struct Day {
        int coins;
        float x;
    };
    int balance = MyPlayer::myMoney;
    for (const Day& d : {Day{30, -0.4918685f}, Day{60, -0.2589254f}, Day{90, -0.02598333f},
                         Day{120, 0.2131119f}, Day{150, 0.4602766f}, Day{30, -0.4918685f}}) {
        SCOPED_TRACE(d.coins);
        nextDay();
        settle();
        ASSERT_TRUE(rewardPanelOpen());
        EXPECT_TRUE(Parser::isInterfaceBusy);
        EXPECT_FLOAT_EQ(markerX(), d.x);
        EXPECT_EQ(amountShown(), std::to_string(d.coins));
        claim();
        balance += d.coins;
        EXPECT_EQ(MyPlayer::myMoney, balance);
        EXPECT_EQ(prefs().getInt("myMoney"), balance);
    }
}

TEST_F(DailyRewardsTest, AClaimPaysOnceSlidesThePanelOutAndFreesTheInterface) {
    firstStart();
    nextDay();
    settle();
    const int before = MyPlayer::myMoney;
    ASSERT_TRUE(claimable());
    ASSERT_TRUE(game->tap("Claim money_1"));
    EXPECT_EQ(MyPlayer::myMoney, before + 30);
    EXPECT_FALSE(claimable());
    EXPECT_EQ(coinsFlying(), 30);
    EXPECT_FALSE(Parser::isInterfaceBusy);
    game->key(Key::Escape);  // while the panel is still leaving
    settle();
    EXPECT_EQ(MyPlayer::myMoney, before + 30);
    EXPECT_NEAR(localY("Claim money_2"), 11, 0.01f);
}

TEST_F(DailyRewardsTest, TheBackKeyClaimsTheRewardOnShow) {
    firstStart();
    nextDay();
    settle();
    const int before = MyPlayer::myMoney;
    game->key(Key::Escape);
    settle();
    EXPECT_EQ(MyPlayer::myMoney, before + 30);
    EXPECT_FALSE(rewardPanelOpen());
}

TEST_F(DailyRewardsTest, ARewardShownMoreThanADayAfterItFellDueStartsTheStreakOver) {
    struct Case {
        int stored;
        int hoursLate;
        int shownDay;
    };
    for (const Case& c : {Case{3, 20, 4}, Case{3, 25, 1}, Case{5, 1, 1}, Case{1, 23, 2}}) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored << ", " << c.hoursLate << " h late");
        firstStart();
        prefs().setInt("DailyRewadsLevel", c.stored);
        prefs().save();
        startAt(lastShown().addSeconds(kDay + c.hoursLate * 3600));
        settle();
        EXPECT_EQ(prefs().getInt("DailyRewadsLevel"), c.shownDay);
        EXPECT_EQ(amountShown(), std::to_string(30 * c.shownDay));
        prefs().deleteAll();  // the next case is a first start again
        prefs().save();
    }
}

TEST_F(DailyRewardsTest, APanelNeverClaimedPaysNothingYetCountsForTheStreak) {
    firstStart();
    nextDay();
    settle();
    const int before = MyPlayer::myMoney;
    nextDay();  // closed without a claim
    EXPECT_EQ(MyPlayer::myMoney, before);
    settle();
    EXPECT_EQ(amountShown(), "60");
}

}  // namespace
}  // namespace atelier
