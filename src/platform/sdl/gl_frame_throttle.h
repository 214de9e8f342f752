// GlFrameThrottle: a frame starts drawing only once the frame before it has been drawn. A driver
// whose swap does not block (Mesa's software rasterizer on an offscreen surface) would otherwise
// take frame after frame while it draws far behind: the frames look short, and the first read of
// the screen (a photo) then waits for the whole backlog, seconds under load. There every frame in
// flight also holds its binned triangles, tens of megabytes for the dress-up screen, and the driver
// keeps the buffers of its busiest moment for good: one frame in flight keeps that at one frame's
// worth. The game's update and the building of the next frame's draw list still run while the last
// frame is drawn.
// Needs a current OpenGL context for its whole life.
#pragma once

namespace atelier {

class GlFrameThrottle {
public:
    GlFrameThrottle() = default;
    ~GlFrameThrottle();
    GlFrameThrottle(const GlFrameThrottle&) = delete;
    GlFrameThrottle& operator=(const GlFrameThrottle&) = delete;

    // Called once a frame, after its swap: marks the end of its drawing.
    void frameQueued();
    // Called before the next frame's first drawing call: waits until the frame queued last has
    // been drawn (a second at most), and returns at once when none is in flight.
    void waitForLastFrame();

private:
    void* fence_ = nullptr;  // GLsync of the frame still in flight
};

}  // namespace atelier
