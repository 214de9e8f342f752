/*
 * Queues a framebuffer read into a pixel buffer and sets a fence behind it, so the frame can go on
 * while the driver copies. The caller polls ready() and then calls take(), which maps the buffer
 * and copies the pixels into an Image. The buffer stays until the object is destroyed, but its
 * pixels are handed out once.
 */
#include "platform/sdl/gl_pending_pixels.h"

#include <epoxy/gl.h>

#include <utility>

namespace atelier {
namespace {

size_t rgbaBytes(ScreenSize size) {
    // Widened before multiplying, so a large size does not overflow int. 1920 by 1080 gives
    // 8,294,400 bytes.
    return size_t(size.width) * size_t(size.height) * 4;
}

GLsync syncOf(void* fence) {
    return static_cast<GLsync>(fence);
}

}  // namespace

GlPendingPixels::GlPendingPixels(ScreenSize size) : size_(size) {
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
    glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(rgbaBytes(size_)), nullptr, GL_STREAM_READ);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // With a pack buffer bound the last argument is an offset into it, so null means its start and
    // the call need not wait for the pixels.
    glReadPixels(0, 0, size_.width, size_.height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();  // so that the driver starts on it without waiting for the next frame
}

GlPendingPixels::~GlPendingPixels() {
    if (fence_) glDeleteSync(syncOf(fence_));
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

bool GlPendingPixels::ready() {
    if (!fence_) return true;
    // A timeout of 0 only asks. A failed wait counts as ready, or a caller polling for the picture
    // would never stop.
    const GLenum state = glClientWaitSync(syncOf(fence_), 0, 0);
    return state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED || state == GL_WAIT_FAILED;
}

std::optional<Image> GlPendingPixels::take(int channels) {
    if (!buffer_ || taken_) return std::nullopt;
    // Set before the mapping, so a buffer that cannot be mapped is not tried again.
    taken_ = true;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
    const auto* rgba = static_cast<const std::uint8_t*>(
        glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, GLsizeiptr(rgbaBytes(size_)), GL_MAP_READ_BIT));
    std::optional<Image> result;
    if (rgba) {
        Image picture;
        picture.width = size_.width;
        picture.height = size_.height;
        // Any request other than 4 gives three channels.
        picture.channels = channels == 4 ? 4 : 3;
        if (picture.channels == 4)
            picture.pixels.assign(rgba, rgba + rgbaBytes(size_));
        else
            dropAlpha(rgba, picture);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        result = std::move(picture);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return result;
}

void dropAlpha(const std::uint8_t* rgba, Image& into) {
    const size_t pixels = size_t(into.width) * size_t(into.height);
    into.pixels.resize(pixels * 3);
    std::uint8_t* out = into.pixels.data();
    const std::uint8_t* end = rgba + pixels * 4;
    for (const std::uint8_t* from = rgba; from != end; from += 4, out += 3) {
        out[0] = from[0];
        out[1] = from[1];
        out[2] = from[2];
    }
}

}  // namespace atelier
