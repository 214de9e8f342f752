// Frame timing in a window: short frames are slept out to the target rate, long ones are not,
// and a stall counts as one long frame.
#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace atelier {
namespace {

class FramePacerTest : public ::testing::Test {
protected:
    // Each frame takes `work` seconds before next() is asked.
    double frame(double work, int rate = 60) {
        now += work;
        return pacer.next(rate);
    }

    double now = 100;
    std::vector<double> sleeps;
    FramePacer pacer{[this] { return now; },
                     [this](double s) {
                         sleeps.push_back(s);
                         now += s;
                     }};
};

TEST_F(FramePacerTest, TheFirstFrameCountsAsOneTargetFrame) {
    EXPECT_DOUBLE_EQ(frame(0.5), 1.0 / 60);
}

TEST_F(FramePacerTest, AShortFrameIsSleptOutToTheTarget) {
    frame(0);
    EXPECT_NEAR(frame(0.004), 1.0 / 60, 1e-9);
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_NEAR(sleeps[0], 1.0 / 60 - 0.004, 1e-9);
}

TEST_F(FramePacerTest, ALongFrameIsNotSleptAndAStallIsCapped) {
    frame(0);
    EXPECT_NEAR(frame(0.05), 0.05, 1e-9);
    EXPECT_DOUBLE_EQ(frame(3.0), FramePacer::kLongestFrame);
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(FramePacerTest, NoTargetRateMeansNoSleep) {
    frame(0, 0);
    EXPECT_NEAR(frame(0.001, 0), 0.001, 1e-9);
    EXPECT_TRUE(sleeps.empty());
}

}  // namespace
}  // namespace atelier
