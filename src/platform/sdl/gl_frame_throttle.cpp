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
    if (fence_) glDeleteSync(syncOf(fence_));
}

void GlFrameThrottle::frameQueued() {
    if (fence_) glDeleteSync(syncOf(fence_));
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlFrameThrottle::waitForLastFrame() {
    if (!fence_) return;
    glClientWaitSync(syncOf(fence_), GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWaitNs);
    glDeleteSync(syncOf(fence_));
    fence_ = nullptr;
}

}  // namespace atelier
