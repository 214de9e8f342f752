// Reading the drawn frame back from OpenGL, rows from the bottom, 8 bits a channel.
// readScreenNow() waits until the frame is drawn and gives RGB. startScreenRead() copies the frame
// being drawn (the window's back buffer) and lets the caller take the pixels frames later, once the
// driver is done; a GlFrameCopy can also be made from a framebuffer of the renderer's own that still
// holds the last frame. A later read drops the alpha on a window with alpha bits and keeps the four
// channels (alpha 255) on an opaque one, which saves a pass over the pixels and lets the picture go
// to the GPU as it is. A multisampled window framebuffer is resolved first.
// Need a current OpenGL context; a pending read must be dropped before the context goes.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/image/image.h"
#include "engine/scene/platform.h"

namespace atelier {

Image readScreenNow(ScreenSize drawable);
std::unique_ptr<ScreenCapture> startScreenRead(ScreenSize drawable);

// A copy of a drawn frame into a buffer of our own, made on the GPU and read from there once the
// driver is done with it. Mesa's software rasterizers finish every picture a copy reads from before
// they copy it, so a copy made in the frame it copies waits for that frame; one made from a
// framebuffer that still holds the last frame, before the next one is drawn, waits for nothing.
// A same-sized copy of the window is made upside down: those drivers make a straight one on the
// CPU, which waits as well.
class GlFrameCopy final : public ScreenCapture {
public:
    explicit GlFrameCopy(ScreenSize size);
    ~GlFrameCopy() override;
    GlFrameCopy(const GlFrameCopy&) = delete;
    GlFrameCopy& operator=(const GlFrameCopy&) = delete;

    // Copies the bottom left `size` pixels of `readFramebuffer` (0: the window), once.
    void copyFrom(unsigned readFramebuffer, bool flip);
    // No copy will be made (the frame is gone): ready() at once, and take() gives none.
    void lose() { copied_ = true; }

    // False until the copy was made and the driver is done with it.
    bool ready() override;
    std::optional<Image> take() override;

private:
    void copyRows(const std::vector<std::uint8_t>& rgba, Image& into) const;

    ScreenSize size_;
    bool opaque_;
    bool copied_ = false;
    bool flipped_ = false;
    bool taken_ = false;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    void* fence_ = nullptr;  // GLsync
};

}  // namespace atelier
