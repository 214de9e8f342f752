// SdlWindow: the game's window with its OpenGL 3.3 core context, current on the creating thread
// for the window's whole life. SDL types stay inside the .cpp, so callers need no SDL headers.
//
// Sizes come in two units: window coordinates (what mouse events report, what the layout
// measures) and drawable pixels (the default framebuffer). They differ only on high-density
// displays; the renderer scales from one to the other.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/platform.h"

struct SDL_Window;

namespace atelier {

struct WindowOptions {
    std::string title = "Atelier";
    ScreenSize size{1920, 1080};  // landscape unless told otherwise; any size works
    bool fullscreen = false;      // the desktop's resolution, without a mode switch
    bool resizable = true;
    bool hidden = false;  // tests and benchmarks draw without showing anything
    bool vsync = true;
    // Multisample anti-aliasing of the window's framebuffer; a driver that has no such buffer gets
    // a window without one (the renderer then smooths the doll's edges itself). 0: none asked.
    int samples = 4;
};

class SdlWindow {
public:
    // None, with the reason in `error`, when SDL's video or an OpenGL 3.3 core context cannot be had.
    static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    ScreenSize size() const;
    ScreenSize drawableSize() const;
    void swap();

    const std::string& videoDriver() const { return driver_; }
    const std::string& glVersion() const { return glVersion_; }
    bool vsync() const { return vsync_; }
    // Samples per pixel of the window's framebuffer: 0 when it has no multisample buffer.
    int samples() const { return samples_; }

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string driver_;
    std::string glVersion_;
    bool vsync_ = false;
    int samples_ = 0;
};

}  // namespace atelier
