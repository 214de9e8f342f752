/*
 * Keeps frames to a target rate by sleeping off the time left, and returns the measured length of
 * each frame, using a clock and a sleep function that can be swapped.
 */
#include "platform/sdl/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace atelier {
namespace {

constexpr double kFallbackRate = 60;

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

FramePacer::FramePacer(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

FramePacer::FramePacer() : FramePacer(steadySeconds, sleepSeconds) {}

double FramePacer::next(int targetFrameRate) {
    const double target = 1.0 / (targetFrameRate > 0 ? targetFrameRate : kFallbackRate);
    if (!started_) {
        started_ = true;
        // The first call has no earlier frame to measure, so it returns the ideal length without
        // sleeping.
        last_ = now_();
        return target;
    }
    // With no target rate there is no sleep; the fallback rate then matters only for the first
    // call.
    if (targetFrameRate > 0) {
        // At 50 frames a second the target is 20 ms, so 5 ms of work leaves 15 ms.
        const double left = target - (now_() - last_);
        if (left > kSlack) sleep_(left);
    }
    // Read again after the sleep, so an overlong sleep counts in the result.
    const double now = now_();
    const double delta = std::clamp(now - last_, 0.0, kLongestFrame);
    last_ = now;
    return delta;
}

}  // namespace atelier
