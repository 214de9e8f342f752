// Frame timing in a window: the real time between frames, and a sleep that holds the frame rate
// to its target when the swap does not (vsync off, or a display faster than the target).
// The clock and the sleep are passed in, so the rule can be checked without waiting.
#pragma once
#include <functional>

namespace atelier {

class FramePacer {
public:
    using Now = std::function<double()>;        // seconds on a steady clock
    using Sleep = std::function<void(double)>;  // waits about that many seconds

    static constexpr double kLongestFrame = 0.25;  // a stall (a breakpoint, a dragged window) counts as this
    static constexpr double kSlack = 0.001;        // frames this close to the target do not sleep

    FramePacer(Now now, Sleep sleep);
    // A pacer on std::chrono::steady_clock and std::this_thread::sleep_for.
    FramePacer();

    // Seconds since the previous call, after sleeping out what is left of 1 / targetFrameRate
    // since then (no sleep for a target of 0 or less). The first call gives one target frame.
    double next(int targetFrameRate);

private:
    Now now_;
    Sleep sleep_;
    double last_ = 0;
    bool started_ = false;
};

}  // namespace atelier
