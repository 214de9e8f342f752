// The frame throttle: the next frame's drawing starts only once the frame before it is drawn, so
// that a software rasterizer holds one frame's binned triangles, not several.
#include "platform/sdl/gl_frame_throttle.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "platform/sdl/gl_program.h"
#include "platform/sdl/sdl_window.h"
#include "support/hidden_window.h"

namespace atelier::testing {
namespace {

// A full-window triangle with a fragment shader that takes a while per pixel: little for the
// driver to bin, much for its rasterizer to do.
constexpr const char* kVertex = R"(#version 330 core
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";
constexpr const char* kFragment = R"(#version 330 core
out vec4 colour;
void main() {
    vec2 p = gl_FragCoord.xy;
    for (int i = 0; i < 64; ++i) p = vec2(sin(p.x * 1.01 + p.y), cos(p.y * 0.99 - p.x));
    colour = vec4(fract(p), 0.5, 1.0);
}
)";

bool signalled(GLsync fence) {
    const GLenum state = glClientWaitSync(fence, 0, 0);
    return state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED;
}

TEST(GlFrameThrottle, TheNextFrameStartsOnceTheLastOneIsDrawn) {
    useOffscreenWithoutDisplay();
    std::string error;
    auto window = SdlWindow::open(hiddenTestWindow({1280, 720}, 0), &error);
    ASSERT_TRUE(window) << error;
    GlProgram slow;
    ASSERT_TRUE(slow.build("slow", kVertex, kFragment));
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glUseProgram(slow.id());

    GlFrameThrottle throttle;
    throttle.waitForLastFrame();  // nothing in flight yet: returns at once
    // Tens of milliseconds of the rasterizer's time: well past the check right after the flush,
    // well within the throttle's second on a loaded machine.
    for (int i = 0; i < 2; ++i)
        glDrawArrays(GL_TRIANGLES, 0, 3);
    window->swap();
    throttle.frameQueued();
    GLsync frameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    EXPECT_FALSE(signalled(frameDone)) << "the frame should take the rasterizer a while";
    throttle.waitForLastFrame();
    EXPECT_TRUE(signalled(frameDone));
    glDeleteSync(frameDone);
    glDeleteVertexArrays(1, &vertexArray);
}

}  // namespace
}  // namespace atelier::testing
