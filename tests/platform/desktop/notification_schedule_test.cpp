// The schedule file: what is written reads back, texts with tabs and line breaks included, and a
// damaged line costs only itself.
#include "platform/desktop/notification_schedule.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace atelier {
namespace {

// Drives a schedule through put, remove, toText and fromText. Each put also takes the current
// time, which decides whether a waiting entry with the same id is replaced or, being due already,
// stays. In the text form an entry is one line of id, time and text parted by tabs, so a text's
// own tabs, line breaks and backslashes have to be escaped to read back equal.
TEST(NotificationScheduleTest, WrittenTextReadsBackTheSameNotifications) {
    NotificationSchedule schedule;
    const DateTime now = DateTime::fromLocal(2026, 1, 5, 12, 0, 0);
    schedule.put({1112331, DateTime::fromLocal(2026, 1, 7, 12, 0, 0), "New item received"}, now);
    schedule.put({1112332, DateTime::fromLocal(2026, 1, 10, 0, 0, 30), "Tab\there,\nnew line, back\\slash"},
                 now);
    const NotificationSchedule read = NotificationSchedule::fromText(schedule.toText(), "notifications.txt");
    EXPECT_EQ(read.entries(), schedule.entries());
}

TEST(NotificationScheduleTest, LinesThatDoNotReadAreSkippedWithAWarning) {
    testing::LogCapture log;
    const NotificationSchedule read = NotificationSchedule::fromText(
        "1\t2026-01-07T12:00:00\tgood\n"
        "x\t2026-01-07T12:00:00\tbad id\n"
        "2\tnext week\tbad date\n"
        "3\t2026-01-07T12:00:00\tbad escape \\q\n"
        "4\t2026-01-07T12:00:00\n"
        "\n",
        "notifications.txt");
    ASSERT_EQ(read.entries().size(), 1u);
    EXPECT_EQ(read.entries()[0].text, "good");
    // One warning each for the bad id, the bad date, the unknown escape and the missing text; the
    // empty line is passed over silently.
    EXPECT_EQ(log.warnings().size(), 4u);
}

TEST(NotificationScheduleTest, ALaterOneReplacesThePendingOneButNotOneAlreadyDue) {
    NotificationSchedule schedule;
    const DateTime now = DateTime::fromLocal(2026, 1, 7, 12, 0, 0);
    const ScheduledNotification owed{1112333, now.addSeconds(-60), "Daily rewards"};
    const ScheduledNotification pending{1112331, now.addSeconds(60), "New item received"};
    // Both go in as of a day earlier, when neither is due yet; at now, one is 60 seconds late and
    // the other 60 seconds ahead.
    schedule.put(owed, now.addSeconds(-86400));
    schedule.put(pending, now.addSeconds(-86400));

    // put hands back the entry it displaced.
    EXPECT_EQ(schedule.put({1112331, now.addSeconds(3600), "All items on sale"}, now), pending);
    EXPECT_EQ(schedule.put({1112333, now.addSeconds(86400), "Daily rewards"}, now), std::nullopt);
    // The owed entry, the replacement for 1112331 and the second 1112333, which joined the owed
    // one.
    EXPECT_EQ(schedule.entries().size(), 3u);
    EXPECT_EQ(schedule.entries()[0], owed);
}

TEST(NotificationScheduleTest, RemovingTakesOnlyTheSameNotification) {
    NotificationSchedule schedule;
    const DateTime now = DateTime::fromLocal(2026, 1, 7, 12, 0, 0);
    const ScheduledNotification shown{1112333, now, "Daily rewards"};
    schedule.put(shown, now.addSeconds(-60));
    schedule.put({1112331, now, "New item received"}, now.addSeconds(-60));
    EXPECT_TRUE(schedule.remove(shown));
    EXPECT_FALSE(schedule.remove(shown));
    EXPECT_EQ(schedule.entries().size(), 1u);
}

}  // namespace
}  // namespace atelier
