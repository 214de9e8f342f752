// The hidden test window every window test opens: SDL's offscreen driver when there is no display
// (and the caller named no driver), no vsync, a fixed size.
#pragma once
#include <cstdlib>

#include "platform/sdl/sdl_window.h"

namespace atelier::testing {

inline void useOffscreenWithoutDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

inline WindowOptions hiddenTestWindow(ScreenSize size, int samples = WindowOptions{}.samples) {
    WindowOptions options;
    options.title = "Atelier test";
    options.size = size;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    options.samples = samples;
    return options;
}

}  // namespace atelier::testing
