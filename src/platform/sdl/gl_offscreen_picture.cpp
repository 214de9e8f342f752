#include "platform/sdl/gl_offscreen_picture.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "platform/sdl/gl_renderer.h"

namespace atelier {
namespace {

size_t rgbaBytes(ScreenSize size) {
    return size_t(size.width) * size_t(size.height) * 4;
}

// The framebuffer the pass draws into; gone when this goes, though a read queued from it keeps
// what it reads until it is done.
class OffscreenTarget {
public:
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
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &depth_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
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
    explicit PendingOffscreenRead(ScreenSize size) : size_(size) {
        glGenBuffers(1, &buffer_);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
        glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(rgbaBytes(size_)), nullptr, GL_STREAM_READ);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, size_.width, size_.height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
    }
    ~PendingOffscreenRead() override {
        if (fence_) glDeleteSync(fence_);
        if (buffer_) glDeleteBuffers(1, &buffer_);
    }

    bool ready() override {
        if (!fence_) return true;
        const GLenum state = glClientWaitSync(fence_, 0, 0);
        return state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED || state == GL_WAIT_FAILED;
    }

    std::optional<Image> take() override {
        if (!buffer_ || taken_) return std::nullopt;
        taken_ = true;
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
        const auto* rgba = static_cast<const std::uint8_t*>(
            glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, GLsizeiptr(rgbaBytes(size_)), GL_MAP_READ_BIT));
        std::optional<Image> result;
        if (rgba) {
            Image picture = Image::filled(size_.width, size_.height, 3, 0, 0, 0);
            std::uint8_t* out = picture.pixels.data();
            for (size_t at = 0; at < rgbaBytes(size_); at += 4, out += 3) {
                out[0] = rgba[at];
                out[1] = rgba[at + 1];
                out[2] = rgba[at + 2];
            }
            glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
            result = std::move(picture);
        }
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        return result;
    }

private:
    ScreenSize size_;
    GLuint buffer_ = 0;
    GLsync fence_ = nullptr;
    bool taken_ = false;
};

}  // namespace

std::unique_ptr<ScreenCapture> drawOffscreenPicture(GlRenderer& renderer, const CameraPass& pass,
                                                    ScreenSize size) {
    if (size.width <= 0 || size.height <= 0) return nullptr;
    OffscreenTarget target(size);
    if (!target.complete()) {
        log::warn(str("render: no framebuffer of ", size.width, "x", size.height, " for a camera's picture"));
        return nullptr;
    }
    renderer.drawOffscreen(pass, size);
    return std::make_unique<PendingOffscreenRead>(size);
}

}  // namespace atelier
