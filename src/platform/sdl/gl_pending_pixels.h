// A read of the bound read framebuffer that does not hold up the frame: the pixels are queued
// behind the drawing into a pixel buffer of their own and taken once the driver is done with
// them, a frame or so later. Pixels are four bytes, RGBA, rows from the bottom (GL's order, the
// order Image keeps). Shared by the screen capture and the offscreen camera pictures.
// Needs a current OpenGL context; must be dropped before the context goes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/image/image.h"
#include "engine/scene/platform.h"

namespace atelier {

class GlPendingPixels {
public:
    // Queues the read of `size` pixels from the bottom left of the bound read framebuffer.
    explicit GlPendingPixels(ScreenSize size);
    ~GlPendingPixels();
    GlPendingPixels(const GlPendingPixels&) = delete;
    GlPendingPixels& operator=(const GlPendingPixels&) = delete;

    // True once the driver is done (or when waiting cannot tell: a failed wait is not waited on).
    bool ready();
    // The picture, once: `channels` 4 keeps the bytes as read, 3 drops the alpha. None when the
    // pixels were taken already or the buffer cannot be mapped. Waits for the driver when not ready.
    std::optional<Image> take(int channels);

private:
    ScreenSize size_;
    unsigned buffer_ = 0;
    void* fence_ = nullptr;  // GLsync
    bool taken_ = false;
};

// Four-byte pixels into `into` (its width and height set) as three-byte ones.
void dropAlpha(const std::uint8_t* rgba, Image& into);

}  // namespace atelier
