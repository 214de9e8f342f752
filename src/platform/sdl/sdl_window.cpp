/*
 * Opens an SDL window with an OpenGL 3.3 core context, reports its size in both units, switches it
 * in and out of full screen and asks yes/no questions over it. open() goes step by step: video
 * subsystem, placement, attributes, window, context, then icon, samples and vsync. Once the object
 * exists, a failed step returns early and the destructor undoes what was made. windowed_ holds the
 * last known placement outside full screen: setFullscreen() refreshes it before filling the screen
 * and restores from it afterwards, and placement() falls back on it.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/image/image.h"
#include "engine/io/files.h"

namespace atelier {
namespace {

// These must be set before SDL_CreateWindow, because the window's pixel format is chosen from
// them. The reset comes first so that nothing asked for an earlier window carries over.
void askForCoreContext() {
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
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

Uint32 windowFlags(const WindowOptions& options) {
    // High-density displays get a framebuffer of their own pixels, not a scaled-up one.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    return flags;
}

// A display whose bounds SDL cannot report is left out. If none remains, or the display count is
// an error below zero, the list is empty and onSomeDisplay() keeps the asked position.
std::vector<DisplayBox> displays() {
    std::vector<DisplayBox> boxes;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0) boxes.push_back({r.x, r.y, r.w, r.h});
    }
    return boxes;
}

// The options' size and position, moved back to the centre when no display would show the window.
WindowPlacement startPlacement(const WindowOptions& options) {
    WindowPlacement asked{options.size.width, options.size.height, options.x, options.y, options.fullscreen};
    // A position counts only as a pair: with x 100 and no y, both are dropped and the window opens
    // centred.
    if (!asked.x || !asked.y) asked.x = asked.y = std::nullopt;
    WindowPlacement placed = onSomeDisplay(asked, displays());
    if (asked.x && !placed.x)
        log::info(
            str("window: ", *asked.x, ",", *asked.y, " is off every display; the window opens centred"));
    return placed;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string* error) {
    // The nullptr becomes the empty pointer that open() returns. The reason is built before the
    // window's destructor runs, so its SDL calls cannot replace the error text first.
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    // Android hands the back key to the game (as SDLK_AC_BACK) instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(str("SDL video does not start: ", SDL_GetError()));
    // Made only once the subsystems are up, because the destructor quits them. SDL counts starts
    // and quits, so a quit without its own start would end a start made elsewhere.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    window->driver_ = driver ? driver : "?";

    const WindowPlacement place = startPlacement(options);
    // Kept before the window exists, so that a start straight into full screen still has a
    // windowed size to remember.
    window->windowed_ = place;
    // The window has no multisample buffer: the renderer multisamples the 3D frame into buffers of
    // its own (gl_multisample_target.h).
    askForCoreContext();
    window->window_ = SDL_CreateWindow(options.title.c_str(), place.x.value_or(SDL_WINDOWPOS_CENTERED),
                                       place.y.value_or(SDL_WINDOWPOS_CENTERED), place.width, place.height,
                                       windowFlags(options));
    // Creating the context also makes it current on this thread, which the gl calls below depend
    // on. It is tried only with a window, and the two checks that follow tell the failures apart.
    if (window->window_) window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->window_)
        return fail(str("no window on SDL's '", window->driver_, "' video driver: ", SDL_GetError()));
    if (!window->context_)
        return fail(str("no OpenGL 3.3 core context on SDL's '", window->driver_,
                        "' video driver: ", SDL_GetError()));
    if (!options.icon.empty()) window->setIcon(options.icon);
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The driver's limit caps the request: 16 asked with a limit of 8 gives 8, while 4 asked stays
    // 4.
    window->samples_ = options.samples > 1 ? std::min(options.samples, int(most)) : 0;
    // One sample per pixel is no multisampling, so a limit of 1, or a query that left 0, ends as
    // 0.
    if (window->samples_ < 2) window->samples_ = 0;

    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->glVersion_ = version ? version : "?";
    // Text input stays off until the on-screen keyboard opens, so touch devices show no keyboard.
    SDL_StopTextInput();
    // Records what was obtained, not what was asked: a driver that refuses the interval leaves
    // this false. With vsync not wanted, the && skips the call and the next line turns the
    // interval off explicitly.
    window->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    const ScreenSize size = window->size();
    const ScreenSize pixels = window->drawableSize();
    log::info(
        str("window ", size.width, "x", size.height, " (", pixels.width, "x", pixels.height,
            " pixels) on SDL's '", window->driver_, "' video driver, OpenGL ", window->glVersion_, " (",
            renderer ? renderer : "?", "), vsync ", window->vsync_ ? "on" : "off", ", ",
            window->samples_ ? str(window->samples_, "x multisampling") : std::string("no multisampling")));
    return window;
}

// The context goes before its window, and both before the video subsystem they live in. The null
// checks serve an open() that stopped halfway.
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

namespace atelier {

// The icon is optional: a failure is logged and the window goes on without it.
void SdlWindow::setIcon(const std::filesystem::path& png) {
    const auto bytes = files::readBytes(png);
    std::string reason = "it cannot be read";
    std::optional<Image> picture = bytes ? decodeImage(*bytes, &reason) : std::nullopt;
    // Four channels are required because the rows are copied at 4 bytes per pixel and described to
    // SDL as RGBA32.
    if (!picture || picture->channels != 4) {
        log::warn(str("window: no icon from ", png.string(), ": ", reason));
        return;
    }
    // SDL wants the rows from the top.
    const int stride = picture->width * 4;
    std::vector<std::uint8_t> rows(picture->pixels.size());
    // The picture's rows run from the bottom, so the order is reversed: at a height of 64, row 0
    // of the copy takes row 63 of the picture.
    for (int y = 0; y < picture->height; ++y)
        std::copy_n(picture->at(0, picture->height - 1 - y), stride,
                    rows.data() + size_t(y) * size_t(stride));
    // The surface points into rows instead of copying it, so the vector has to live until the
    // surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), picture->width, picture->height,
                                                              32, stride, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::warn(str("window: no icon from ", png.string(), ": ", SDL_GetError()));
        return;
    }
    SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

bool SdlWindow::fullscreen() const {
    // SDL's desktop flag includes the plain SDL_WINDOW_FULLSCREEN bit, so this is true for either
    // kind of full screen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::optional<WindowPlacement> SdlWindow::windowedPlaceNow() const {
    if (SDL_GetWindowFlags(window_) &
        (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
        return std::nullopt;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    const ScreenSize s = size();
    return WindowPlacement{s.width, s.height, x, y, false};
}

bool SdlWindow::setFullscreen(bool on) {
    if (on == fullscreen()) return true;
    // Read before the switch, since afterwards the window has the screen's size. A maximized or
    // minimized window yields nothing here, and the older windowed_ stays in force.
    if (auto now = windowedPlaceNow(); on && now) windowed_ = *now;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warn(
            str("window: cannot ", on ? "fill the screen" : "leave the full screen", ": ", SDL_GetError()));
        return false;
    }
    // Without a remembered position, as after a centred start into full screen, size and place are
    // left to SDL.
    if (!on && windowed_.x && windowed_.y) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, *windowed_.x, *windowed_.y);
    }
    log::info(on ? "window: full screen" : "window: windowed");
    return true;
}

WindowPlacement SdlWindow::placement() const {
    // The remembered placement may carry an old fullscreen flag, so the flag is read from the
    // window afresh.
    WindowPlacement p = windowedPlaceNow().value_or(windowed_);
    p.fullscreen = fullscreen();
    return p;
}

std::optional<bool> SdlWindow::ask(const std::string& question, const std::string& yes,
                                   const std::string& no) {
    // The numbers are the ids SDL writes into answer: 0 for no, 1 for yes. The strings are only
    // pointed to, which is enough because the call below blocks until the dialog closes.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes.c_str()},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = window_;
    box.title = SDL_GetWindowTitle(window_);
    box.message = question.c_str();
    box.numbuttons = int(std::size(buttons));
    box.buttons = buttons;
    int answer = -1;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        log::warn(str("window: cannot ask '", question, "': ", SDL_GetError()));
        return std::nullopt;
    }
    return answer == 1;  // closing the dialog (-1) is no
}

}  // namespace atelier
