// GlFxaa: smooths the jagged edges of what a camera drew when the window has no multisample
// buffer. The pass's pixels are copied into a texture and drawn back through an FXAA filter, only
// where the stencil holds 1 (the lit meshes mark it), so interface art drawn by the same camera,
// and everything drawn after, keeps its crisp edges.
// Needs a current OpenGL context for its whole life.
#pragma once
#include <memory>

#include "platform/sdl/gl_program.h"

namespace atelier {

struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

class GlFxaa {
public:
    GlFxaa();
    ~GlFxaa();
    GlFxaa(const GlFxaa&) = delete;
    GlFxaa& operator=(const GlFxaa&) = delete;

    bool ok() const { return program_.id() != 0; }
    // Filters `box` of the bound draw framebuffer (`drawable` pixels in all) where the stencil is 1.
    // Leaves depth testing and blending off, the stencil test off and texture unit 0 active.
    void apply(PixelBox box, int drawableWidth, int drawableHeight);

private:
    GlProgram program_;
    unsigned texture_ = 0;
    unsigned vertexArray_ = 0;
    int width_ = 0, height_ = 0;
};

// GLSL of the filter, for the shader tests: the desktop's 3.3 core or GLES 3.0.
std::string fxaaVertexSource(bool es);
std::string fxaaFragmentSource(bool es);

}  // namespace atelier
