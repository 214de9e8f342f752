// GlFrameThrottle: keeps the game at most two frames ahead of the drawing. A driver whose swap does
// not block (Mesa's software rasterizer on an offscreen surface) would otherwise take frame after
// frame while it draws far behind: the frames look short, and the first read of the screen (a
// photo) then waits for the whole backlog, seconds under load. After each swap the throttle
// fences the frame and waits for the fence of the frame before it.
// Needs a current OpenGL context for its whole life.
#pragma once
#include <array>

namespace atelier {

class GlFrameThrottle {
public:
    GlFrameThrottle() = default;
    ~GlFrameThrottle();
    GlFrameThrottle(const GlFrameThrottle&) = delete;
    GlFrameThrottle& operator=(const GlFrameThrottle&) = delete;

    // Called once a frame, after its swap.
    void frameQueued();

private:
    static constexpr int kFramesAhead = 2;
    std::array<void*, kFramesAhead> fences_{};  // GLsync of the frames still in flight, oldest next
    int next_ = 0;
};

}  // namespace atelier
