// SdlWindow: the game's window with its OpenGL 3.3 core context, current on the creating thread
// for the window's whole life. SDL types stay inside the .cpp, so callers need no SDL headers.
//
// Sizes come in two units: window coordinates (what mouse events report, what the layout
// measures) and drawable pixels (the default framebuffer). They differ only on high-density
// displays; the renderer scales from one to the other.
//
// The window is high-DPI aware; it remembers its windowed size and position while it fills the
// screen, so that leaving the full screen, or the next start, brings the window back as it was.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/platform.h"
#include "platform/sdl/window_placement.h"

struct SDL_Window;

namespace atelier {

struct WindowOptions {
    std::string title = "Atelier";
    ScreenSize size{1920, 1080};  // landscape unless told otherwise; any size works
    std::optional<int> x, y;      // the top-left corner; none, or off every display: centred
    bool fullscreen = false;      // the desktop's resolution, without a mode switch
    std::filesystem::path icon;   // a PNG for the title bar and the task switcher; none: SDL's own
    bool resizable = true;
    bool hidden = false;  // tests and benchmarks draw without showing anything
    bool vsync = true;
    // Multisample anti-aliasing of the 3D frame, as far as the driver goes; 0: none asked (the
    // renderer then smooths the doll's edges itself).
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

    bool fullscreen() const;
    // Fills the screen (the desktop's resolution, no mode switch) or goes back to the window as it
    // was before. False, with the window as it was, when the driver refuses.
    bool setFullscreen(bool on);
    // The windowed size and position and the fullscreen state, to open the same way next time.
    WindowPlacement placement() const;

    // A question in a dialog over the window, which waits for the answer: true for `yes`. Enter
    // answers yes, Escape no. None when the desktop cannot show a dialog (logged).
    std::optional<bool> ask(const std::string& question, const std::string& yes, const std::string& no);

    const std::string& videoDriver() const { return driver_; }
    const std::string& glVersion() const { return glVersion_; }
    bool vsync() const { return vsync_; }
    // Samples per pixel the 3D frame is drawn with: 0 when none were asked or the driver has none.
    int samples() const { return samples_; }

private:
    SdlWindow() = default;
    // Size and position now, unless the window fills the screen, is minimized or maximized.
    std::optional<WindowPlacement> windowedPlaceNow() const;
    void setIcon(const std::filesystem::path& png);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string driver_;
    std::string glVersion_;
    bool vsync_ = false;
    int samples_ = 0;
    WindowPlacement windowed_;  // size and position the last time the window did not fill the screen
};

}  // namespace atelier
