// The quality governor: a second of slow frames lowers the look one step at a time, down to the
// last; a single stall among fast frames, frames without a target and the fixed modes change nothing.
#include "platform/sdl/render_quality.h"

#include <gtest/gtest.h>

namespace atelier {
namespace {

constexpr double kTarget = 1.0 / 60;

int framesUntilChange(QualityGovernor& governor, double seconds, int limit = 1000) {
    for (int i = 1; i <= limit; ++i)
        if (governor.frame(seconds, kTarget)) return i;
    return -1;
}

TEST(QualityGovernor, SlowFramesStepDownOnceAWindowToTheLowest) {
    QualityGovernor governor;
    EXPECT_EQ(governor.quality(), (RenderQuality{1024, true}));
    // A second of 30 ms frames is 34 of them; at 170 ms a frame the window is ten frames.
    EXPECT_EQ(framesUntilChange(governor, 0.030), 34);
    EXPECT_EQ(governor.quality(), (RenderQuality{512, true}));
    EXPECT_EQ(framesUntilChange(governor, 0.170), 10);
    EXPECT_EQ(governor.quality(), (RenderQuality{512, false}));
    EXPECT_EQ(framesUntilChange(governor, 0.030), 34);
    EXPECT_EQ(governor.quality(), (RenderQuality{0, false, false, true}));
    EXPECT_EQ(framesUntilChange(governor, 0.030), -1) << "there is nothing lower";
}

TEST(QualityGovernor, FastFramesAndASingleStallKeepTheQuality) {
    QualityGovernor governor;
    EXPECT_EQ(framesUntilChange(governor, kTarget, 600), -1);
    // One 0.2 s stall in a window of otherwise fast frames averages out.
    EXPECT_FALSE(governor.frame(0.2, kTarget));
    EXPECT_EQ(framesUntilChange(governor, kTarget * 0.8, 600), -1);
    EXPECT_EQ(governor.step(), 0);
    // Without a target rate nothing is judged.
    for (int i = 0; i < 200; ++i)
        EXPECT_FALSE(governor.frame(0.5, 0));
}

TEST(QualityGovernor, FixedModesNeverChange) {
    QualityGovernor high(QualityMode::High), low(QualityMode::Low);
    EXPECT_EQ(framesUntilChange(high, 0.1, 300), -1);
    EXPECT_EQ(high.quality(), (RenderQuality{1024, true}));
    EXPECT_EQ(low.quality(), (RenderQuality{0, false, false, true}));
    EXPECT_EQ(parseQualityMode("low"), QualityMode::Low);
    EXPECT_EQ(parseQualityMode("high"), QualityMode::High);
    EXPECT_FALSE(parseQualityMode("medium"));
}

}  // namespace
}  // namespace atelier
