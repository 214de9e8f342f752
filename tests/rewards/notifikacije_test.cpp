// The calendar on the game's own scene and catalogue: release steps every two days, a daily reward
// every day, the weekend sale, and the notifications that announce them.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/parser.h"
#include "rewards/calendar_game.h"
#include "support/log_capture.h"

namespace atelier {
namespace {

using testing::kDailyRewardsId;
using testing::kDay;
using testing::kNewItemsId;
using testing::kOnSaleId;
using testing::Scheduled;

class NotifikacijeTest : public testing::CalendarGame {};

// The fifth of January 2026 is a Monday, so from noon to midnight before Saturday the tenth is
// four days and twelve hours, the delay expected for the sale. The list is compared whole, so the
// order counts too: new items, daily reward, sale.
TEST_F(NotifikacijeTest, AFirstStartStoresTheClocksAndSchedulesAllThreeKinds) {
    startAt(at(5, 12));
    EXPECT_EQ(prefs().getString("LastStartTime"), "2026-01-05T12:00:00");
    EXPECT_EQ(prefs().getString("LastDailyRewards"), "2026-01-05T12:00:00");
    EXPECT_EQ(prefs().getString("LastNextTimeOnSale"), "2026-01-10T00:00:00");
    // The default of -1 tells a stored level 0 from a key that was not written.
    EXPECT_EQ(prefs().getInt("dayNotification", -1), 0);
    EXPECT_EQ(notifications(),
              (std::vector<Scheduled>{{"New item received", 2 * kDay, kNewItemsId},
                                      {"Daily rewards", kDay, kDailyRewardsId},
                                      {"All items on sale", 4 * kDay + 12 * 3600, kOnSaleId}}));
    EXPECT_FALSE(prefs().hasKey("DailyRewadsLevel")) << "no reward on the first day";
    EXPECT_FALSE(Parser::isInterfaceBusy);
}

TEST_F(NotifikacijeTest, TwoDaysLaterTheNextBatchIsReleasedAndAnnouncedAgain) {
    startAt(at(5, 12));
    const size_t before = visibleItems();
    // One second past the two days; the next test starts one second short of them, and together
    // they pin the limit.
    startAt(at(7, 12, 0, 1));
    EXPECT_EQ(prefs().getInt("dayNotification"), 1);
    EXPECT_EQ(visibleItems(), before + 5) << "the five items of level 1";
    EXPECT_EQ(prefs().getString("LastStartTime"), "2026-01-07T12:00:01");
    EXPECT_TRUE(scheduled(kNewItemsId));
    // The new wait is again a full two days, counted from this start and not from the first one.
    EXPECT_EQ(notifications().front(), (Scheduled{"New item received", 2 * kDay, kNewItemsId}));
    settle();
    EXPECT_TRUE(giftCardOpen());
    EXPECT_TRUE(Parser::isInterfaceBusy);
}

TEST_F(NotifikacijeTest, JustBeforeTheTwoDaysNothingIsReleased) {
    startAt(at(5, 12));
    startAt(at(7, 11, 59, 59));
    EXPECT_EQ(prefs().getInt("dayNotification"), 0);
    // The first start did announce new items, so this holds because each start is looked at for
    // its own notifications.
    EXPECT_FALSE(scheduled(kNewItemsId));
    EXPECT_EQ(prefs().getString("LastStartTime"), "2026-01-05T12:00:00");
}

TEST_F(NotifikacijeTest, ComingBackAfterTenDaysMakesOneStepCountedFromTheReturn) {
    startAt(at(5, 12));
    // Ten days hold five periods of two days, yet the level rises by one. The return at noon on
    // the 15th becomes the new base, so 11:00 on the 17th is an hour too early and 12:00:01 is
    // just late enough.
    startAt(at(15, 12));
    EXPECT_EQ(prefs().getInt("dayNotification"), 1);
    startAt(at(17, 11));
    EXPECT_EQ(prefs().getInt("dayNotification"), 1);
    startAt(at(17, 12, 0, 1));
    EXPECT_EQ(prefs().getInt("dayNotification"), 2);
}

// Clocks stored while the device clock was set decades ahead: the waits are held to what a wait can
// count, once each, instead of overflowing into a wait that ends at once and is armed every frame.
TEST_F(NotifikacijeTest, StoredClocksDecadesAheadArmLongWaitsOnce) {
    startAt(at(5, 12));
    // From 2026 to 2100 is about 2.3 billion seconds, more than the 2,147,483,647 a signed 32-bit
    // count can hold.
    prefs().setString("LastStartTime", "2100-01-05T12:00:00");
    prefs().setString("LastDailyRewards", "2100-01-05T12:00:00");
    prefs().save();
    std::vector<std::string> warnings;
    {
        testing::LogCapture capture;
        startAt(at(6, 12));
        settle();
        warnings = capture.warnings();
    }
    const auto heldBack = std::count_if(warnings.begin(), warnings.end(), [](const std::string& line) {
        return line.find("s ahead of the clock; waiting that long at most") != std::string::npos;
    });
    // The exact count matters: a wait armed again on later frames would add further warnings
    // during settle().
    EXPECT_EQ(heldBack, 2) << "one for the release check, one for the daily reward";
    EXPECT_EQ(prefs().getInt("dayNotification"), 0);
    EXPECT_EQ(prefs().getString("LastStartTime"), "2100-01-05T12:00:00");
    EXPECT_FALSE(rewardPanelOpen());
}

TEST_F(NotifikacijeTest, AtTheLastLevelTheReleaseCheckDoesNothing) {
    startAt(at(5, 12));
    prefs().setInt("dayNotification", 15);
    prefs().save();
    // Four days have passed, enough for a release at a lower level; the unchanged start time shows
    // that the check leaves the clock alone as well.
    startAt(at(9, 12));
    EXPECT_EQ(prefs().getInt("dayNotification"), 15);
    EXPECT_FALSE(scheduled(kNewItemsId));
    EXPECT_EQ(prefs().getString("LastStartTime"), "2026-01-05T12:00:00");
}

TEST_F(NotifikacijeTest, WeekendsAreOnSaleAndTheNextSaleIsTheComingSaturdayAtMidnight) {
    struct Case {
        DateTime start;
        int percent;
        std::string nextSale;
        int delay;
    };
    for (const Case& c : {
             // Monday noon is four and a half days from Saturday. On Friday at 23:59:30 midnight
             // is 30 seconds off, but the wait is 60, and the stored time moves with it to
             // 00:00:30. On Saturday and Sunday the sale is on, so the target is the Saturday
             // after: seven days less 10 hours, or six days less 20.
             Case{at(5, 12), 0, "2026-01-10T00:00:00", 4 * kDay + 12 * 3600},
             Case{at(9, 23, 59, 30), 0, "2026-01-10T00:00:30", 60},
             Case{at(10, 10), 30, "2026-01-17T00:00:00", 7 * kDay - 10 * 3600},
             Case{at(11, 20), 30, "2026-01-17T00:00:00", 6 * kDay - 20 * 3600},
         }) {
        SCOPED_TRACE(c.start.toText());
        // A new data folder makes each case a first start; a sale time stored by the case before
        // could keep the announcement from being sent.
        testing::TempDir fresh;
        game.reset();
        game = testing::startGame(fresh.path());
        game->setClock(c.start);
        game->runFrames(2);
        EXPECT_EQ(Parser::onSalePercent, c.percent);
        EXPECT_EQ(prefs().getString("LastNextTimeOnSale"), c.nextSale);
        EXPECT_EQ(notifications().back(), (Scheduled{"All items on sale", c.delay, kOnSaleId}));
    }
}

TEST_F(NotifikacijeTest, TheSaleIsAnnouncedOncePerWeek) {
    startAt(at(5, 12));
    // Thursday the 8th still looks to Saturday the 10th, which is already stored; from Sunday the
    // 11th the target is the 17th, so it is announced.
    startAt(at(8, 12));
    EXPECT_FALSE(scheduled(kOnSaleId)) << "the same Saturday was announced on Monday";
    startAt(at(11, 12));
    EXPECT_TRUE(scheduled(kOnSaleId)) << "on Sunday the next Saturday is a new one";
    EXPECT_EQ(prefs().getString("LastNextTimeOnSale"), "2026-01-17T00:00:00");
}

TEST_F(NotifikacijeTest, TheSaleIsNotRecomputedAtMidnightButAtTheResume) {
    startAt(at(9, 23, 59));
    // Two minutes from 23:59 on Friday lead to 00:01 on Saturday, with the old percentage still in
    // force until the resume.
    game->moveClock(120);
    settle();
    EXPECT_EQ(Parser::onSalePercent, 0);
    game->pause();
    game->resume();
    EXPECT_EQ(Parser::onSalePercent, 30);
}

TEST_F(NotifikacijeTest, ARewardThatFallsDueWhileTheGameIsOpenShowsWithoutARestart) {
    startAt(at(5, 12));
    startAt(at(6, 11, 59, 58));
    EXPECT_FALSE(rewardPanelOpen());
    game->moveClock(3);
    // The clock is moved past noon by hand, and the frames then let the two-second wait run out:
    // 240 of them are four seconds at 60 a second.
    game->runFrames(3 * 60 + 60);
    EXPECT_TRUE(rewardPanelOpen());
    EXPECT_EQ(prefs().getString("LastDailyRewards"), "2026-01-06T12:00:01");
    EXPECT_TRUE(scheduled(kDailyRewardsId));
}

TEST_F(NotifikacijeTest, AReleaseThatFallsDueWhileTheGameIsOpenHappensWithoutARestart) {
    startAt(at(5, 12));
    // Counted from 10:00 on the 7th, the next reward falls due on the 8th, so the panel cannot
    // take the interface before the gift card.
    prefs().setString("LastDailyRewards", "2026-01-07T10:00:00");  // no reward in the way
    prefs().save();
    startAt(at(7, 11, 59, 58));
    const size_t before = visibleItems();
    game->moveClock(3);
    game->runFrames(3 * 60 + 60);
    EXPECT_EQ(prefs().getInt("dayNotification"), 1);
    EXPECT_EQ(visibleItems(), before + 5);
    EXPECT_TRUE(giftCardOpen());
}

TEST_F(NotifikacijeTest, TheResumeChecksTheRewardAfterASecond) {
    startAt(at(5, 12));
    game->pause();
    game->moveClock(kDay + 60);
    game->resume();
    // Half a second after the resume the level key is still missing, so the check has not run; 90
    // more frames make two seconds and take it past the delay.
    game->runFrames(30);
    EXPECT_FALSE(prefs().hasKey("DailyRewadsLevel"));
    game->runFrames(90);
    EXPECT_TRUE(rewardPanelOpen());
    EXPECT_EQ(prefs().getInt("DailyRewadsLevel"), 1);
}

// The stamp becomes 15:00, when the reward was found, and not 10:00, when it fell due, so the next
// day's wait starts from the later hour.
TEST_F(NotifikacijeTest, ARewardFoundDueLateIsCountedFromWhenItWasFound) {
    startAt(at(5, 10));
    prefs().setInt("DailyRewadsLevel", 3);
    prefs().save();
    // Due on Tuesday at 10:00 and found at 15:00: still within the day, so the streak goes on.
    startAt(at(6, 15));
    EXPECT_EQ(prefs().getInt("DailyRewadsLevel"), 4);
    EXPECT_EQ(prefs().getString("LastDailyRewards"), "2026-01-06T15:00:00");
}

TEST_F(NotifikacijeTest, AFailingActivityIsLoggedAndTheClocksAreStoredAnyway) {
    testing::LogCapture log;
    game = testing::startGame(data.path());
    // The failure is set up before the first frames run, so that it meets the notifications of the
    // first start. No clock is set here, which is why the stored times are tested for being there
    // and not for their values.
    game->bridge().failMethod("SendNotification", "no activity");
    game->runFrames(2);
    EXPECT_TRUE(prefs().hasKey("LastStartTime"));
    EXPECT_TRUE(prefs().hasKey("LastDailyRewards"));
    EXPECT_TRUE(prefs().hasKey("LastNextTimeOnSale"));
    const std::string expected =
        "!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Saljem notifikaciju: novaDreska - za period: 172800 s";
    EXPECT_NE(std::find(log.warnings().begin(), log.warnings().end(), expected), log.warnings().end());
}

// The unreadable text counts as no elapsed time: the level stays at 0, and the two days begin
// again at this start.
TEST_F(NotifikacijeTest, AStoredClockThatDoesNotReadIsReplacedByNow) {
    startAt(at(5, 12));
    prefs().setString("LastStartTime", "yesterday");
    prefs().save();
    startAt(at(6, 12));
    EXPECT_EQ(prefs().getString("LastStartTime"), "2026-01-06T12:00:00");
    EXPECT_EQ(prefs().getInt("dayNotification"), 0);
}

}  // namespace
}  // namespace atelier
