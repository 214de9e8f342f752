/*
 * Moves a playhead over a clip and works out where to sample it and which events the move passed.
 * advancePlayhead fixes the new time, has collectPasses (looping) or collectOnce (one-shot) gather
 * candidate positions, and lets inFiringOrder keep and sort those within the step. Looping
 * candidates lie on the unwrapped time line, one per pass, so they compare directly with the
 * playhead; clipSampleTime alone folds that time back into the clip.
 */
#include "engine/anim/clip_timeline.h"

#include <algorithm>
#include <cmath>

namespace atelier {
namespace {

// Clips shorter than this are one instant: looping them would pass their events thousands of
// times in a frame.
constexpr float kShortestClip = 1e-4f;
// One long frame over a short looping clip fires the events of at most this many passes.
constexpr double kMostPasses = 64;
// Past this many passes from zero the playhead is garbage (a time set to a huge value).
constexpr double kFarthestPass = 1e12;

bool loops(WrapMode mode) {
    return mode == WrapMode::Loop || mode == WrapMode::PingPong;
}

float usableLength(const AnimationClip& clip) {
    return clip.length < kShortestClip ? 0.0f : clip.length;
}

// Positions in double so that the turning points of a ping-pong, reached from both sides, compare
// equal and fire once.
struct Candidate {
    double position;
    size_t index;
};

void collectOnce(const AnimationClip& clip, std::vector<Candidate>& out) {
    for (size_t i = 0; i < clip.events.size(); ++i)
        out.push_back({double(clip.events[i].time), i});
}

void collectPasses(const AnimationClip& clip, WrapMode mode, double low, double high, bool forward,
                   std::vector<Candidate>& out) {
    double length = clip.length;
    // One pass earlier is needed because an event at the clip's end falls on the start of the next
    // pass: with length 2 and low 4, an event at 2 reaches position 4 only through pass 1.
    double first = std::floor(low / length) - 1;
    double last = std::floor(high / length);
    if (!std::isfinite(first) || !std::isfinite(last) || std::abs(first) > kFarthestPass ||
        std::abs(last) > kFarthestPass)
        return;
    // The passes nearest the arrival point are kept: the highest going forward, the lowest going
    // backward.
    if (last - first > kMostPasses) {
        if (forward) first = last - kMostPasses;
        if (!forward) last = first + kMostPasses;
    }
    for (double pass = first; pass <= last; ++pass) {
        double start = pass * length;
        // Odd passes run mirrored, negative ones too: with length 2, an event at 0.5 lies at 3.5
        // in pass 1 and at -0.5 in pass -1.
        bool mirrored = mode == WrapMode::PingPong && std::fmod(std::abs(pass), 2.0) == 1.0;
        for (size_t i = 0; i < clip.events.size(); ++i) {
            double at = std::clamp(double(clip.events[i].time), 0.0, length);
            out.push_back({start + (mirrored ? length - at : at), i});
        }
    }
}

bool crossed(double at, double from, double to, bool forward, bool includeStart) {
    // An advance includes its own end, so counting the start again by default would fire an event
    // there twice.
    if (at == from) return includeStart;
    return forward ? (at > from && at <= to) : (at < from && at >= to);
}

std::vector<size_t> inFiringOrder(std::vector<Candidate> candidates, double from, double to, bool forward,
                                  bool includeStart) {
    std::erase_if(candidates,
                  [&](const Candidate& c) { return !crossed(c.position, from, to, forward, includeStart); });
    std::sort(candidates.begin(), candidates.end(), [forward](const Candidate& a, const Candidate& b) {
        if (a.position != b.position) return forward ? a.position < b.position : a.position > b.position;
        return a.index < b.index;
    });
    std::vector<size_t> order;
    for (size_t i = 0; i < candidates.size(); ++i) {
        // A ping-pong event at the clip's end comes from both pass 0 and pass 1 at the same
        // position; the sort puts the two side by side. Different events at one position all stay.
        bool repeat = i > 0 && candidates[i].position == candidates[i - 1].position &&
                      candidates[i].index == candidates[i - 1].index;
        if (!repeat) order.push_back(candidates[i].index);
    }
    return order;
}

}  // namespace

float clipSampleTime(const AnimationClip& clip, WrapMode mode, float time) {
    float length = usableLength(clip);
    if (length <= 0 || !std::isfinite(time)) return 0;
    if (mode == WrapMode::Loop) {
        double t = std::fmod(double(time), double(length));
        return float(t < 0 ? t + length : t);
    }
    if (mode == WrapMode::PingPong) {
        // One period is a pass out and a pass back: with length 2, time 3 leaves t at 3, past the
        // turn, and samples 4 - 3 = 1.
        double period = 2.0 * length;
        double t = std::fmod(double(time), period);
        if (t < 0) t += period;
        return float(t > length ? period - t : t);
    }
    return std::clamp(time, 0.0f, length);
}

PlayheadStep advancePlayhead(const AnimationClip& clip, WrapMode mode, float from, float delta,
                             bool includeStart) {
    PlayheadStep step;
    if (!std::isfinite(from)) from = 0;
    if (!std::isfinite(delta)) delta = 0;
    float length = usableLength(clip);
    bool forward = delta >= 0;
    float to = from + delta;
    std::vector<Candidate> candidates;
    // A looping clip too short to loop takes the other branch: its playhead is held at 0 and
    // reachedEnd stays false, since the mode is not Once.
    if (loops(mode) && length > 0) {
        step.time = to;
        collectPasses(clip, mode, std::min(from, to), std::max(from, to), forward, candidates);
    } else {
        step.reachedEnd = mode == WrapMode::Once && ((delta > 0 && to >= length) || (delta < 0 && to <= 0));
        step.time = std::clamp(to, 0.0f, length);
        collectOnce(clip, candidates);
    }
    step.sampleTime = clipSampleTime(clip, mode, step.time);
    // The range ends at step.time, not at to, so a one-shot step that overruns the clip stops
    // firing at its end.
    step.events = inFiringOrder(std::move(candidates), from, step.time, forward, includeStart);
    return step;
}

}  // namespace atelier
