// The activity's worker: jobs run once their delay has passed, a key replaces the waiting job, and
// jobs added while the worker waits do not disturb the wait.
#include "platform/desktop/timed_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "desktop_fixture.h"

namespace atelier {
namespace {

using namespace std::chrono_literals;
using testing::waitFor;

TEST(TimedJobs, JobsAddedWhileTheWorkerWaitsLeaveItsWaitIntact) {
    TimedJobs jobs;
    std::atomic<int> ran{0};
    jobs.after(0ms, {}, [&ran] { ++ran; });
    ASSERT_TRUE(waitFor([&] { return ran == 1; }));  // the worker runs
    // The worker waits for the first job's moment while the list grows (and moves) under it; each
    // new job wakes it, and it looks again while the next one comes.
    jobs.after(1h, "far", [] {});
    for (int i = 0; i < 200; ++i) {
        jobs.after(2h, "later " + std::to_string(i), [] {});
        std::this_thread::sleep_for(50us);
    }
    jobs.after(0ms, {}, [&ran] { ++ran; });
    EXPECT_TRUE(waitFor([&] { return ran == 2; }));
    EXPECT_TRUE(waitFor([&] { return jobs.idle(); }));
}

TEST(TimedJobs, AJobUnderAWaitingKeyReplacesIt) {
    TimedJobs jobs;
    std::atomic<int> first{0}, second{0};
    jobs.after(1h, "offer", [&first] { ++first; });
    jobs.after(0ms, "offer", [&second] { ++second; });
    EXPECT_TRUE(waitFor([&] { return second == 1; }));
    EXPECT_EQ(first, 0);
}

}  // namespace
}  // namespace atelier
