// The multisampled framebuffer the 3D frame is drawn into, then resolved into the window's. The
// window itself has no multisample buffer: a frame without the doll (the intro) draws straight into
// it, the window opens without the driver setting up a multisampled surface (about 150 ms on a
// software rasterizer), and when edge smoothing is turned down the buffers go, memory and all
// (about 66 MB at 1920x1080 with four samples).
// Needs a current OpenGL context for its whole life.
#pragma once
#include <string>

#include "engine/scene/platform.h"

namespace atelier {

class GlMultisampleTarget {
public:
    GlMultisampleTarget() = default;
    ~GlMultisampleTarget();
    GlMultisampleTarget(const GlMultisampleTarget&) = delete;
    GlMultisampleTarget& operator=(const GlMultisampleTarget&) = delete;

    // Binds buffers of `size` with `samples` per pixel for drawing, made or remade as needed;
    // false when the driver cannot make them (failure() says why), and the window stays bound.
    bool bind(ScreenSize size, int samples);
    // Resolves what was drawn into the window's framebuffer and binds that again.
    void resolve();
    // The framebuffer drawn into (0 while there are no buffers); it keeps the frame after resolve().
    unsigned framebuffer() const { return framebuffer_; }
    // Frees the buffers (they come back with the next bind()).
    void release();
    // Why the last bind() failed, in words for the log: empty after one that worked.
    const std::string& failure() const { return failure_; }

    // Tests: while on, the buffers get no storage, as on a driver that cannot make them, so that
    // what follows a failure can be seen on a driver that has them.
    static void refuseStorageForTesting(bool refuse);

private:
    std::string makeBuffers();

    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    ScreenSize size_{};
    int samples_ = 0;
    bool failed_ = false;  // not tried again at this size and count
    std::string failure_;
};

}  // namespace atelier
