/*
 * Keeps a multisampled colour buffer and a depth and stencil buffer for drawing, and copies the
 * finished colour to framebuffer 0. A frame calls bind(), draws, then calls resolve(). bind()
 * compares the request with the size and sample count of the last attempt, and reuses the buffers,
 * remakes them or repeats the earlier refusal. GL names are freed in release() alone, which the
 * destructor, a remake and a failed attempt all go through.
 */
#include "platform/sdl/gl_multisample_target.h"

#include <epoxy/gl.h>

#include <cstdio>

#include "engine/core/text.h"

namespace atelier {
namespace {

// One switch for all targets, read when buffers are made; those already standing are not affected.
bool refuseStorage = false;

std::string hex(unsigned code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", code);
    return text;
}

std::string statusReason(GLenum status) {
    switch (status) {
        case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
            return "the buffers got no storage";
        case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
            return "a buffer is incomplete";
        case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
            return "the buffers got different sample counts";
        case GL_FRAMEBUFFER_UNSUPPORTED:
            return "the driver does not take these formats together";
        default:
            return str("the framebuffer is incomplete (status ", hex(status), ")");
    }
}

}  // namespace

void GlMultisampleTarget::refuseStorageForTesting(bool refuse) {
    refuseStorage = refuse;
}

GlMultisampleTarget::~GlMultisampleTarget() {
    release();
}

bool GlMultisampleTarget::bind(ScreenSize size, int samples) {
    const bool same = size.width == size_.width && size.height == size_.height && samples == samples_;
    // A refusal is remembered, so asking again each frame costs no allocation and does not fill
    // the log from here. Another size or sample count gets a new attempt.
    if (same && failed_) return false;
    // After release() the size and count still match but the framebuffer is 0, which is what
    // brings the buffers back.
    if (!same || !framebuffer_) {
        release();
        size_ = size;
        samples_ = samples;
        failure_ = makeBuffers();
        failed_ = !failure_.empty();
        if (failed_) {
            // The names exist even when the storage failed, so they are freed here, and the
            // window's framebuffer is bound again for the caller to draw into.
            release();
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

// Empty when the buffers are complete, else why not.
std::string GlMultisampleTarget::makeBuffers() {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    if (!refuseStorage) {
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size_.width, size_.height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, size_.width,
                                         size_.height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    // The storage's errors are this target's to read; one left from elsewhere is read too, and
    // only counts if the buffers fail.
    bool outOfMemory = false;
    GLenum other = GL_NO_ERROR;
    // GL can hold several error flags at once and returns one per call, so they are read until
    // none is left. Of those that are not about memory, the last one read is reported.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (error == GL_OUT_OF_MEMORY)
            outOfMemory = true;
        else
            other = error;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const std::string what = str(samples_, "x multisampled framebuffer of ", size_.width, "x", size_.height);
    // Checked before the status, because after an out of memory error GL's state is undefined and
    // a complete status would prove nothing.
    if (outOfMemory) return str("no ", what, ": out of memory");
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return {};
    const std::string error = other != GL_NO_ERROR ? str(" (OpenGL error ", hex(other), ")") : "";
    return str("no ", what, ": ", statusReason(status), error);
}

void GlMultisampleTarget::resolve() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving samples needs source and destination rectangles of equal size, so no scaling can
    // happen here. Depth and stencil are not copied.
    glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, size_.width, size_.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlMultisampleTarget::release() {
    // A framebuffer of 0 stands for no buffers at all, so a second call, or the destructor after a
    // failed bind(), does nothing.
    if (!framebuffer_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = colour_ = depth_ = 0;
}

}  // namespace atelier
