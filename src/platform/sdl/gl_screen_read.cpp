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

GlCopyTarget::GlCopyTarget(ScreenSize size) : size_(size) {
    GLint drawing = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    bindColourTarget(size.width, size.height, framebuffer_, colour_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawing));
}

GlCopyTarget::~GlCopyTarget() {
    glDeleteRenderbuffers(1, &colour_);
    glDeleteFramebuffers(1, &framebuffer_);
}

bool GlCopyTargets::holds(ScreenSize size) const {
    return kept_ && kept_->size().width == size.width && kept_->size().height == size.height;
}

void GlCopyTargets::prepare(ScreenSize size) {
    if (size.width <= 0 || size.height <= 0 || holds(size)) return;
    kept_.reset();  // the old size's memory goes before the new is taken
    kept_ = std::make_unique<GlCopyTarget>(size);
}

std::unique_ptr<GlCopyTarget> GlCopyTargets::take(ScreenSize size) {
    if (holds(size)) return std::move(kept_);
    return std::make_unique<GlCopyTarget>(size);
}

GlFrameCopy::GlFrameCopy(ScreenSize size, std::shared_ptr<GlCopyTargets> targets)
    : size_(size), opaque_(windowIsOpaque()), targets_(std::move(targets)) {}

GlFrameCopy::~GlFrameCopy() {
    if (fence_) glDeleteSync(static_cast<GLsync>(fence_));
    giveTargetBack();
}

// The buffer serves the next capture; a copy still queued into it finishes before anything else
// is drawn there.
void GlFrameCopy::giveTargetBack() {
    if (!target_) return;
    if (targets_)
        targets_->giveBack(std::move(target_));
    else
        target_.reset();
}

void GlFrameCopy::copyFrom(unsigned readFramebuffer, bool flip) {
    if (copied_ || size_.width <= 0 || size_.height <= 0) return;
    copied_ = true;
    flipped_ = flip;
    target_ = targets_ ? targets_->take(size_) : std::make_unique<GlCopyTarget>(size_);
    const int width = size_.width;
    const int height = size_.height;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_->framebuffer());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    const int top = flip ? 0 : height;
    glBlitFramebuffer(0, 0, width, height, 0, height - top, width, top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();  // so that the driver starts on it without waiting for the next frame
}

bool GlFrameCopy::driverDone() {
    if (!fence_) return true;
    const GLenum state = glClientWaitSync(static_cast<GLsync>(fence_), 0, 0);
    if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED && state != GL_WAIT_FAILED)
        return false;
    glDeleteSync(static_cast<GLsync>(fence_));
    fence_ = nullptr;
    return true;
}

bool GlFrameCopy::ready() {
    if (!copied_) return false;
    if (!target_ || taken_) return true;
    if (!driverDone()) return false;
    // Just after the copy is done the driver still counts its buffer as being drawn into, and a
    // read then waits for every frame in flight: the rows are read from the third call on.
    if (++callsDone_ <= kCallsBeforeRead) return false;
    readBand((size_.height + kReadBands - 1) / kReadBands);
    return rowsRead_ == size_.height;
}

std::optional<Image> GlFrameCopy::take() {
    if (!target_ || taken_) return std::nullopt;
    taken_ = true;
    readBand(size_.height - rowsRead_);  // waits for the driver when it is not done yet
    giveTargetBack();
    return std::move(picture_);
}

// Reads the next `rows` rows of the picture (from the bottom) and adds them to it. A flipped
// copy's first row is the top of the screen: the picture's next rows are then the copy's rows
// just below the ones read so far, taken in reverse.
void GlFrameCopy::readBand(int rows) {
    rows = std::min(rows, size_.height - rowsRead_);
    if (rows <= 0) return;
    const size_t width = size_t(size_.width);
    const size_t channels = opaque_ ? 4 : 3;
    if (rowsRead_ == 0) {
        picture_ = emptyPicture(size_);
        picture_.channels = int(channels);
        picture_.pixels.reserve(width * size_t(size_.height) * channels);
    }
    band_.resize(width * size_t(rows) * 4);
    const int first = flipped_ ? size_.height - rowsRead_ - rows : rowsRead_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, first, size_.width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band_.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const size_t start = picture_.pixels.size();
    picture_.pixels.resize(start + width * size_t(rows) * channels);
    std::uint8_t* out = picture_.pixels.data() + start;
    for (int i = 0; i < rows; ++i) {
        const std::uint8_t* from = band_.data() + size_t(flipped_ ? rows - 1 - i : i) * width * 4;
        if (channels == 4) {
            out = std::copy(from, from + width * 4, out);
            continue;
        }
        for (size_t x = 0; x < width; ++x, from += 4, out += 3) {
            out[0] = from[0];
            out[1] = from[1];
            out[2] = from[2];
        }
    }
    rowsRead_ += rows;
    if (rowsRead_ == size_.height) std::vector<std::uint8_t>().swap(band_);
}

std::unique_ptr<ScreenCapture> startScreenRead(ScreenSize drawable, std::shared_ptr<GlCopyTargets> targets) {
    auto copy = std::make_unique<GlFrameCopy>(drawable, std::move(targets));
    if (drawable.width <= 0 || drawable.height <= 0) return copy;
    // A multisampled window cannot be flipped as it is resolved: it is resolved first.
    ResolvedReadSource source(emptyPicture(drawable));
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    copy->copyFrom(unsigned(readFramebuffer), true);
    return copy;
}

}  // namespace atelier
