#include "platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {
namespace {

void askForCoreContext(int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The stencil marks what the doll covers, where the renderer smooths edges without multisampling.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

Uint32 windowFlags(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    return flags;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string* error) {
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    // Android hands the back key to the game (as SDLK_AC_BACK) instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(str("SDL video does not start: ", SDL_GetError()));
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    window->driver_ = driver ? driver : "?";

    // A driver without multisample buffers refuses the window or its context: then ask again without.
    for (int samples : {options.samples, 0}) {
        askForCoreContext(samples);
        window->window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.size.width, options.size.height, windowFlags(options));
        if (window->window_) window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_ || samples == 0) break;
        log::info(str("no ", samples, "x multisample buffer on SDL's '", window->driver_, "' video driver (",
                      SDL_GetError(), "); trying without"));
        if (window->window_) SDL_DestroyWindow(window->window_);
        window->window_ = nullptr;
    }
    if (!window->window_)
        return fail(str("no window on SDL's '", window->driver_, "' video driver: ", SDL_GetError()));
    if (!window->context_)
        return fail(str("no OpenGL 3.3 core context on SDL's '", window->driver_,
                        "' video driver: ", SDL_GetError()));
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    window->samples_ = samples > 1 ? int(samples) : 0;

    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->glVersion_ = version ? version : "?";
    // Text input stays off until the on-screen keyboard opens, so touch devices show no keyboard.
    SDL_StopTextInput();
    window->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    const ScreenSize size = window->size();
    log::info(str(
        "window ", size.width, "x", size.height, " on SDL's '", window->driver_, "' video driver, OpenGL ",
        window->glVersion_, " (", renderer ? renderer : "?", "), vsync ", window->vsync_ ? "on" : "off", ", ",
        window->samples_ ? str(window->samples_, "x multisampling") : std::string("no multisampling")));
    return window;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

ScreenSize SdlWindow::size() const {
    ScreenSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

ScreenSize SdlWindow::drawableSize() const {
    ScreenSize s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace atelier
