// Playhead arithmetic shared by animation players and animators: one advance of a playhead over
// a clip, where the clip is then sampled, and which events the advance passed, in the order a
// player would meet them.
//
// Looping modes keep the playhead unwrapped (a loop's normalized time counts its passes); the
// one-shot modes keep it between 0 and the clip's length. An advance fires an event whose time it
// crosses: forward over (from, to], backward over [to, from); the first advance after a playhead
// starts also includes `from` itself, so an event at the very start of a play is not missed.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace atelier {

struct PlayheadStep {
    float time = 0;              // the playhead after the advance
    float sampleTime = 0;        // where the clip is sampled, between 0 and its length
    bool reachedEnd = false;     // a Once playhead ran off an end (the caller stops it)
    std::vector<size_t> events;  // indices into clip.events, in firing order
};

PlayheadStep advancePlayhead(const AnimationClip& clip, WrapMode mode, float from, float delta,
                             bool includeStart);

// Where a playhead at `time` samples the clip.
float clipSampleTime(const AnimationClip& clip, WrapMode mode, float time);

}  // namespace atelier
