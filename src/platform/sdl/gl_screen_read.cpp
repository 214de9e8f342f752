#include "platform/sdl/gl_screen_read.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/gl_pending_pixels.h"

namespace atelier {
namespace {

Image emptyPicture(ScreenSize drawable) {
    Image image;
    image.width = std::max(drawable.width, 0);
    image.height = std::max(drawable.height, 0);
    image.channels = 3;
    return image;
}

size_t rgbaBytes(const Image& image) {
    return size_t(image.width) * size_t(image.height) * 4;
}

// A multisampled window framebuffer cannot be read as it is: while one of these lives, reads come
// from a single-sample copy of it, which resolves the samples.
class ResolvedReadSource {
public:
    explicit ResolvedReadSource(const Image& image) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint samples = 0;
        glGetIntegerv(GL_SAMPLES, &samples);
        if (samples <= 0) return;
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, image.width, image.height);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glBlitFramebuffer(0, 0, image.width, image.height, 0, 0, image.width, image.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    }
    ~ResolvedReadSource() {
        if (!framebuffer_) return;
        // A read still queued into a pixel buffer keeps what it reads from until it is done.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
    ResolvedReadSource(const ResolvedReadSource&) = delete;
    ResolvedReadSource& operator=(const ResolvedReadSource&) = delete;

private:
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
};

// A window without alpha bits reads back alpha 1 everywhere: its four-byte pixels can be kept as
// they are, an opaque picture, with no pass over them to drop the alpha.
bool windowIsOpaque() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint alphaBits = -1;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                          &alphaBits);
    // A single-buffered surface has no back buffer to ask about (an error): its alpha is kept out.
    while (glGetError() != GL_NO_ERROR)
        alphaBits = -1;
    return alphaBits == 0;
}

// The default read buffer is the one being drawn (the back buffer, or the only one of a
// single-buffered offscreen surface). GL reads from the bottom row up, the order Image keeps.
void readInto(const Image& image, void* target) {
    ResolvedReadSource source(image);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, target);
}

class PendingScreenRead final : public ScreenCapture {
public:
    explicit PendingScreenRead(ScreenSize drawable) {
        if (drawable.width <= 0 || drawable.height <= 0) return;
        ResolvedReadSource source(emptyPicture(drawable));
        pixels_.emplace(drawable);
    }

    bool ready() override { return !pixels_ || pixels_->ready(); }
    std::optional<Image> take() override {
        if (!pixels_) return std::nullopt;
        return pixels_->take(opaque_ ? 4 : 3);
    }

private:
    bool opaque_ = windowIsOpaque();
    std::optional<GlPendingPixels> pixels_;
};

}  // namespace

Image readScreenNow(ScreenSize drawable) {
    Image image = emptyPicture(drawable);
    if (image.empty()) return image;
    std::vector<std::uint8_t> rgba(rgbaBytes(image));
    readInto(image, rgba.data());
    dropAlpha(rgba.data(), image);
    return image;
}

std::unique_ptr<ScreenCapture> startScreenRead(ScreenSize drawable) {
    return std::make_unique<PendingScreenRead>(drawable);
}

}  // namespace atelier
