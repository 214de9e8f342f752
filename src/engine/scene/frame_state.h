// FrameState: where the frame loop stands; read by routines, delayed calls and animation.
#pragma once
#include <cstdint>

namespace atelier {

enum class FramePhase { Loading, Input, Start, Update, Routines, Animation, LateUpdate, Draw, EndOfFrame };

struct FrameState {
    std::uint64_t frame = 0;  // 0 while loading; the first frame is 1
    double time = 0;          // game seconds since start, at the beginning of this frame
    float deltaTime = 0;      // seconds since the previous frame
    FramePhase phase = FramePhase::Loading;
};

}  // namespace atelier
