/*
 * Draws one camera pass into a framebuffer made for that picture and returns a read of it that
 * finishes later. The target is bound, the renderer draws, the read is queued, and the target is
 * then destroyed on return, while the pending read keeps its own pixel buffer. Nothing is kept
 * from one picture to the next.
 */
#include "platform/sdl/gl_offscreen_picture.h"

#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "platform/sdl/gl_pending_pixels.h"
#include "platform/sdl/gl_renderer.h"

namespace atelier {
namespace {

// The framebuffer the pass draws into; gone when this goes, though a read queued from it keeps
// what it reads until it is done.
class OffscreenTarget {
public:
    // The framebuffer is left bound for both drawing and reading; the queued read takes its pixels
    // from that binding.
    explicit OffscreenTarget(ScreenSize size) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width, size.height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~OffscreenTarget() {
        // Runs on each way out once the target exists, so the window's framebuffer is bound again
        // after an incomplete target too.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &depth_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    // A copy would delete the same GL names twice.
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool complete() const { return complete_; }

private:
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    bool complete_ = false;
};

class PendingOffscreenRead final : public ScreenCapture {
public:
    explicit PendingOffscreenRead(ScreenSize size) : pixels_(size) {}

    bool ready() override { return pixels_.ready(); }
    std::optional<Image> take() override { return pixels_.take(3); }

private:
    GlPendingPixels pixels_;
};

}  // namespace

std::unique_ptr<ScreenCapture> drawOffscreenPicture(GlRenderer& renderer, const CameraPass& pass,
                                                    ScreenSize size) {
    // Tested before the target is made, so an empty size changes no GL state and logs nothing.
    if (size.width <= 0 || size.height <= 0) return nullptr;
    OffscreenTarget target(size);
    if (!target.complete()) {
        log::warn(str("render: no framebuffer of ", size.width, "x", size.height, " for a camera's picture"));
        return nullptr;
    }
    renderer.drawOffscreen(pass, size);
    // The returned object is built before the target's destructor runs, so its read is issued
    // while the framebuffer is still bound and alive.
    return std::make_unique<PendingOffscreenRead>(size);
}

}  // namespace atelier
