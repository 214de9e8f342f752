#include "platform/sdl/gl_screen_read.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <utility>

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

void dropAlpha(const std::uint8_t* rgba, Image& into) {
    into.pixels.resize(size_t(into.width) * size_t(into.height) * 3);
    std::uint8_t* out = into.pixels.data();
    const std::uint8_t* end = rgba + rgbaBytes(into);
    for (const std::uint8_t* from = rgba; from != end; from += 4, out += 3) {
        out[0] = from[0];
        out[1] = from[1];
        out[2] = from[2];
    }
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
    explicit PendingScreenRead(ScreenSize drawable) : picture_(emptyPicture(drawable)) {
        if (picture_.empty()) return;
        glGenBuffers(1, &buffer_);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
        glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(rgbaBytes(picture_)), nullptr, GL_STREAM_READ);
        readInto(picture_, nullptr);  // into the bound buffer, at its start
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();  // so that the driver starts on it without waiting for the next frame
    }
    ~PendingScreenRead() override {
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
        const void* mapped =
            glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, GLsizeiptr(rgbaBytes(picture_)), GL_MAP_READ_BIT);
        std::optional<Image> result;
        if (mapped) {
            const auto* rgba = static_cast<const std::uint8_t*>(mapped);
            if (opaque_) {
                picture_.channels = 4;
                picture_.pixels.assign(rgba, rgba + rgbaBytes(picture_));
            } else {
                dropAlpha(rgba, picture_);
            }
            glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
            result = std::move(picture_);
        }
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        return result;
    }

private:
    Image picture_;
    bool opaque_ = windowIsOpaque();
    GLuint buffer_ = 0;
    GLsync fence_ = nullptr;
    bool taken_ = false;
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
