#include "platform/sdl/gl_frame_throttle.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace atelier {
namespace {

// A frame that is not drawn within a second is waited for no longer: the game goes on regardless.
constexpr std::uint64_t kLongestWaitNs = 1'000'000'000;

GLsync syncOf(void* fence) {
    return static_cast<GLsync>(fence);
}

}  // namespace

GlFrameThrottle::~GlFrameThrottle() {
    for (void* fence : fences_)
        if (fence) glDeleteSync(syncOf(fence));
}

void GlFrameThrottle::frameQueued() {
    void*& slot = fences_[size_t(next_)];
    if (slot) {
        glClientWaitSync(syncOf(slot), GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWaitNs);
        glDeleteSync(syncOf(slot));
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    next_ = (next_ + 1) % kFramesAhead;
}

}  // namespace atelier
