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

class GlCopyTargets;

Image readScreenNow(ScreenSize drawable);
// `targets`, when given, lends the buffer the frame is copied into.
std::unique_ptr<ScreenCapture> startScreenRead(ScreenSize drawable,
                                               std::shared_ptr<GlCopyTargets> targets = nullptr);

// A colour buffer of the screen's size that a frame is copied into. Making one costs a frame a
// good part of its time on a software rasterizer (its memory is allocated and cleared), so one
// is made ahead of a capture and kept for the next.
class GlCopyTarget {
public:
    explicit GlCopyTarget(ScreenSize size);
    ~GlCopyTarget();
    GlCopyTarget(const GlCopyTarget&) = delete;
    GlCopyTarget& operator=(const GlCopyTarget&) = delete;

    ScreenSize size() const { return size_; }
    unsigned framebuffer() const { return framebuffer_; }

private:
    ScreenSize size_;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
};

// Holds one copy target between captures.
class GlCopyTargets {
public:
    // Makes the one kept now, unless one of the size is kept already.
    void prepare(ScreenSize size);
    // The kept one when it is of the size (it is no longer kept), else a new one.
    std::unique_ptr<GlCopyTarget> take(ScreenSize size);
    void giveBack(std::unique_ptr<GlCopyTarget> target) { kept_ = std::move(target); }
    bool holds(ScreenSize size) const;

private:
    std::unique_ptr<GlCopyTarget> kept_;
};

// A copy of a drawn frame into a buffer of our own, made on the GPU and read from there once the
// driver is done with it. Mesa's software rasterizers finish every picture a copy reads from before
// they copy it, so a copy made in the frame it copies waits for that frame; one made from a
// framebuffer that still holds the last frame, before the next one is drawn, waits for nothing.
// A same-sized copy of the window is made upside down: those drivers make a straight one on the
// CPU, which waits as well. Once the driver is done (and two calls more, see ready()), ready()
// reads a band of the rows each time it is asked, once a frame, so that no one frame takes the
// whole screen's read and the pass over its pixels.
class GlFrameCopy final : public ScreenCapture {
public:
    static constexpr int kReadBands = 4;
    static constexpr int kCallsBeforeRead = 2;  // calls of ready() once the driver is done

    explicit GlFrameCopy(ScreenSize size, std::shared_ptr<GlCopyTargets> targets = nullptr);
    ~GlFrameCopy() override;
    GlFrameCopy(const GlFrameCopy&) = delete;
    GlFrameCopy& operator=(const GlFrameCopy&) = delete;

    // Copies the bottom left `size` pixels of `readFramebuffer` (0: the window), once.
    void copyFrom(unsigned readFramebuffer, bool flip);
    // No copy will be made (the frame is gone): ready() at once, and take() gives none.
    void lose() { copied_ = true; }

    // False until the copy was made, the driver is done with it and all its rows are read (a
    // band a call).
    bool ready() override;
    // Reads what ready() has not read yet, at once.
    std::optional<Image> take() override;

private:
    bool driverDone();
    void readBand(int rows);
    void giveTargetBack();

    ScreenSize size_;
    bool opaque_;
    bool copied_ = false;
    bool flipped_ = false;
    bool taken_ = false;
    std::shared_ptr<GlCopyTargets> targets_;
    std::unique_ptr<GlCopyTarget> target_;
    void* fence_ = nullptr;  // GLsync
    Image picture_;          // the rows read so far, from the bottom
    int rowsRead_ = 0;
    int callsDone_ = 0;  // of ready(), since the driver was done
    std::vector<std::uint8_t> band_;
};

}  // namespace atelier
