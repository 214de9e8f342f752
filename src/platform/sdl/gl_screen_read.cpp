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

// Makes a framebuffer with one RGBA colour buffer of the size and binds it for drawing.
void bindColourTarget(int width, int height, GLuint& framebuffer, GLuint& colour) {
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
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
        bindColourTarget(image.width, image.height, framebuffer_, colour_);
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

}  // namespace

Image readScreenNow(ScreenSize drawable) {
    Image image = emptyPicture(drawable);
    if (image.empty()) return image;
    std::vector<std::uint8_t> rgba(rgbaBytes(image));
    readInto(image, rgba.data());
    dropAlpha(rgba.data(), image);
    return image;
}

GlFrameCopy::GlFrameCopy(ScreenSize size) : size_(size), opaque_(windowIsOpaque()) {}

GlFrameCopy::~GlFrameCopy() {
    if (fence_) glDeleteSync(static_cast<GLsync>(fence_));
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

void GlFrameCopy::copyFrom(unsigned readFramebuffer, bool flip) {
    if (copied_ || size_.width <= 0 || size_.height <= 0) return;
    copied_ = true;
    flipped_ = flip;
    const Image shape = emptyPicture(size_);
    bindColourTarget(shape.width, shape.height, framebuffer_, colour_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    const int top = flip ? 0 : shape.height;
    glBlitFramebuffer(0, 0, shape.width, shape.height, 0, shape.height - top, shape.width, top,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();  // so that the driver starts on it without waiting for the next frame
}

bool GlFrameCopy::ready() {
    if (!copied_) return false;
    if (!fence_) return true;
    const GLenum state = glClientWaitSync(static_cast<GLsync>(fence_), 0, 0);
    return state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED || state == GL_WAIT_FAILED;
}

std::optional<Image> GlFrameCopy::take() {
    if (!framebuffer_ || taken_) return std::nullopt;
    taken_ = true;
    Image picture = emptyPicture(size_);
    std::vector<std::uint8_t> rgba(rgbaBytes(picture));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    picture.channels = opaque_ ? 4 : 3;
    copyRows(rgba, picture);
    return picture;
}

// A picture keeps its rows from the bottom; a flipped copy's first row is the top of the screen.
void GlFrameCopy::copyRows(const std::vector<std::uint8_t>& rgba, Image& into) const {
    const size_t width = size_t(into.width);
    const size_t rows = size_t(into.height);
    const size_t channels = size_t(into.channels);
    into.pixels.resize(width * rows * channels);
    for (size_t row = 0; row < rows; ++row) {
        const std::uint8_t* from = rgba.data() + (flipped_ ? rows - 1 - row : row) * width * 4;
        std::uint8_t* out = into.pixels.data() + row * width * channels;
        if (channels == 4) {
            std::copy(from, from + width * 4, out);
            continue;
        }
        for (size_t x = 0; x < width; ++x, from += 4, out += 3) {
            out[0] = from[0];
            out[1] = from[1];
            out[2] = from[2];
        }
    }
}

std::unique_ptr<ScreenCapture> startScreenRead(ScreenSize drawable) {
    auto copy = std::make_unique<GlFrameCopy>(drawable);
    if (drawable.width <= 0 || drawable.height <= 0) return copy;
    // A multisampled window cannot be flipped as it is resolved: it is resolved first.
    ResolvedReadSource source(emptyPicture(drawable));
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    copy->copyFrom(unsigned(readFramebuffer), true);
    return copy;
}

}  // namespace atelier
