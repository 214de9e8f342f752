// Local date-times: the stored text form, weekdays and second arithmetic that the calendar uses.
#include <gtest/gtest.h>

#include "engine/core/date_time.h"

namespace atelier {
namespace {

TEST(DateTime, TextFormReadsBackToTheSameSecond) {
    // The 750 milliseconds are there to be lost: the text form ends at whole seconds.
    DateTime moment = DateTime::fromLocal(2026, 12, 23, 23, 59, 30, 750);
    EXPECT_EQ(moment.toText(), "2026-12-23T23:59:30");
    auto back = DateTime::parse(moment.toText());
    ASSERT_TRUE(back);
    // The time read back is 23:59:30.000, so it lies 0.75 seconds before the original and the
    // difference is negative. 0.75 is exact in binary, so no tolerance is needed.
    EXPECT_EQ(back->secondsSince(moment), -0.75);
    // Month 13 and 30 February have the right shape but name no date. The last text has one
    // character too many, so parsing must use up the whole input.
    for (const char* bad :
         {"", "2026-13-01T00:00:00", "2026-02-30T00:00:00", "yesterday", "2026-01-01T00:00:00x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::parse(bad));
    }
}

TEST(DateTime, ExactLayoutReadsOnlyThatLayout) {
    constexpr const char* kDayFirst = "dd.MM.yyyy HH:mm:ss";
    auto leapDay = DateTime::parseExact("29.02.2028 23:59:59", kDayFirst);
    ASSERT_TRUE(leapDay);
    EXPECT_EQ(leapDay->toText(), "2028-02-29T23:59:59");
    // A layout without time fields gives midnight.
    EXPECT_EQ(DateTime::parseExact("2026-01-05", "yyyy-MM-dd")->toText(), "2026-01-05T00:00:00");
    // Each text breaks one rule, such as a missing leading zero, another separator or a field past
    // its range. "+5.01.2026 13:45:10" is as long as a valid text, so a length check alone would
    // let the sign through in a digit's place.
    for (const char* bad : {"", "5.1.2026 13:45:10", "05.01.2026 13:45:1", "05/01/2026 13:45:10",
                            "29.02.2026 10:00:00", "05.13.2026 10:00:00", "05.01.2026 24:00:00",
                            "05.01.2026 13:60:00", "05.01.2026 13:45:60", "+5.01.2026 13:45:10"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::parseExact(bad, kDayFirst));
    }
}

TEST(DateTime, WeekdaysAndDaysAcrossMonthAndYearEnds) {
    struct Case {
        DateTime moment;
        int weekday;
    };
    // Weekdays count from Sunday as 0 to Saturday as 6. The 1969 case lies before 1970, where day
    // counts from that year turn negative.
    for (Case c :
         {Case{DateTime::fromLocal(2026, 1, 3), 6}, Case{DateTime::fromLocal(2026, 1, 4), 0},
          Case{DateTime::fromLocal(2024, 2, 29), 4}, Case{DateTime::fromLocal(1969, 12, 31, 23), 3}}) {
        SCOPED_TRACE(c.moment.toText());
        EXPECT_EQ(c.moment.dayOfWeek(), c.weekday);
    }
    DateTime friday = DateTime::fromLocal(2026, 12, 31, 23, 59, 30);
    // Half of the 60 seconds reach midnight, so day, month and year all roll over and 30 seconds
    // remain.
    DateTime later = friday.addSeconds(60);
    EXPECT_EQ(later.toText(), "2027-01-01T00:00:30");
    EXPECT_EQ(later.secondsSince(friday), 60);
    EXPECT_EQ(friday.addDays(2).day(), 2);
}

TEST(Clocks, FakeClockMovesOnlyWhenToldAndOffsetClockFollowsTheSet) {
    FakeClock fake(DateTime::fromLocal(2026, 5, 1, 10));
    fake.advance(3600);
    EXPECT_EQ(fake.now().hour(), 11);
    fake.set(DateTime::fromLocal(2026, 5, 2));
    EXPECT_EQ(fake.now().toText(), "2026-05-02T00:00:00");

    OffsetClock offset;
    offset.set(DateTime::fromLocal(2030, 1, 1, 8));
    // Real time may pass between the set and the reading, so five seconds of slack are allowed.
    EXPECT_NEAR(offset.now().secondsSince(DateTime::fromLocal(2030, 1, 1, 8)), 0, 5);
}

}  // namespace
}  // namespace atelier
