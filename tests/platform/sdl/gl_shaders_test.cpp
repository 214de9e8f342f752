// The built-in shaders build for both targets: the desktop's OpenGL 3.3 core profile (the drawing
// tests use it) and OpenGL ES 3.0, the Android build's, here on Mesa.
#include "platform/sdl/gl_shaders.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "platform/sdl/gl_fxaa.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/gl_shadow_map.h"
#include "support/log_capture.h"
#include "window_fixture.h"

namespace atelier {
namespace {

// A hidden window with an OpenGL ES 3.0 context, current while it lives.
class EsContext {
public:
    // Failure at any step leaves context_ null and SDL's message in error_, so a test must ask
    // ready() before making GL calls.
    EsContext() {
        // Comes before the video subsystem starts, since that is when SDL picks its video driver.
        testing::useOffscreenWithoutDisplay();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return;
        }
        // These attributes are global to SDL and take effect when a window and context are
        // created, so leftovers are cleared and the ES request is set before SDL_CreateWindow.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window_ = SDL_CreateWindow("es", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        // Creating the context also makes it current on this thread, which the shader builds rely
        // on. Without a window context_ stays null, so the one check below covers both failures.
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (!context_) error_ = SDL_GetError();
    }
    // The context goes before the window it was made for. Resetting the attributes keeps the ES
    // profile from carrying over to windows that later tests open in the same process.
    ~EsContext() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_GL_ResetAttributes();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ready() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
};

TEST(GlShaders, EveryProgramBuildsForOpenGlEs30) {
    // Declared first and so destroyed last: the programs below go out of scope while the context
    // still exists.
    EsContext es;
    ASSERT_TRUE(es.ready()) << "no OpenGL ES 3.0 context: " << es.error();
    testing::LogCapture log;
    for (LightDetail detail : {LightDetail::Full, LightDetail::Plain}) {
        // The cast relies on the kinds being numbered from 0 without gaps up to kShaderKindCount.
        for (int k = 0; k < kShaderKindCount; ++k) {
            const auto kind = ShaderKind(k);
            SCOPED_TRACE(shaderKindName(kind));
            GlProgram program;
            EXPECT_TRUE(program.build(shaderKindName(kind),
                                      vertexShaderSource(kind, GlslDialect::Es300, detail),
                                      fragmentShaderSource(kind, GlslDialect::Es300, detail)));
            // GL gives -1 for a uniform that is not active, so a program that declares the colour
            // but never uses it fails here.
            EXPECT_GE(program.location(Uniform::Color), 0);
        }
    }
    GlProgram fxaa;
    EXPECT_TRUE(fxaa.build("edge smoothing", fxaaVertexSource(true), fxaaFragmentSource(true)));
    GlProgram shadow;
    EXPECT_TRUE(shadow.build("shadow map", shadowVertexSource(true), shadowFragmentSource(true)));
    GlProgram strandShadow;
    EXPECT_TRUE(strandShadow.build("strand shadow map", strandShadowVertexSource(true),
                                   strandShadowFragmentSource(true)));
    // A build may succeed and still log a warning, which fails the test too. front() is evaluated
    // only when the check fails, when the list has an entry.
    EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();
}

TEST(GlShaders, MaterialsPickTheirProgramByShaderName) {
    struct Case {
        const char* shader;
        ShaderKind kind;
    };
    // Several names may share one program, as UnlitTransparent and CameraFeed do, and a name
    // outside the "Atelier/" group, "Legacy/Diffuse", gets the lit one. Only the choice is
    // compared, so no GL context is opened.
    for (Case c :
         {Case{"Atelier/Lit", ShaderKind::Lit}, Case{"Atelier/LitDecal", ShaderKind::LitDecal},
          Case{"Atelier/UnlitTransparent", ShaderKind::Unlit}, Case{"Atelier/CameraFeed", ShaderKind::Unlit},
          Case{"Atelier/Text", ShaderKind::Text}, Case{"Legacy/Diffuse", ShaderKind::Lit}}) {
        SCOPED_TRACE(c.shader);
        EXPECT_EQ(shaderKindOf(Material(c.shader)), c.kind);
    }
}

}  // namespace
}  // namespace atelier
