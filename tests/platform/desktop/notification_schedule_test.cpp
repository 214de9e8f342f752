// The schedule file: what is written reads back, texts with tabs and line breaks included, and a
// damaged line costs only itself.
#include "platform/desktop/notification_schedule.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace atelier {
namespace {

TEST(NotificationScheduleTest, WrittenTextReadsBackTheSameNotifications) {
    NotificationSchedule schedule;
    schedule.put({1112331, DateTime::fromLocal(2026, 1, 7, 12, 0, 0), "New item received"});
    schedule.put({1112332, DateTime::fromLocal(2026, 1, 10, 0, 0, 30), "Tab\there,\nnew line, back\\slash"});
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
    EXPECT_EQ(log.warnings().size(), 4u);
}

TEST(NotificationScheduleTest, TakingTheDueOnesLeavesTheLaterOnes) {
    NotificationSchedule schedule;
    const DateTime now = DateTime::fromLocal(2026, 1, 7, 12, 0, 0);
    schedule.put({1, now.addSeconds(60), "later"});
    schedule.put({2, now, "now"});
    schedule.put({3, now.addSeconds(-60), "earlier"});
    const auto due = schedule.takeDue(now);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].text, "earlier");
    EXPECT_EQ(due[1].text, "now");
    ASSERT_EQ(schedule.entries().size(), 1u);
    EXPECT_EQ(schedule.entries()[0].id, 1);
}

}  // namespace
}  // namespace atelier
