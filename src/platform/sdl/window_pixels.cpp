/*
 * Converts mouse and window-size events from window coordinates to drawable pixels. pixelScale()
 * derives the factors from the two sizes and inDrawablePixels() applies them to a copy of the
 * event. No scale is kept here, so the caller must work it out again when either size changes.
 */
#include "platform/sdl/window_pixels.h"

#include <cmath>

namespace atelier {
namespace {

// Rounds to the nearest pixel, halves away from zero: 101 at 1.5 gives 152, and -3 gives -5.
Sint32 scaled(Sint32 value, float by) {
    return Sint32(std::lround(float(value) * by));
}

}  // namespace

PixelScale pixelScale(ScreenSize window, ScreenSize drawable) {
    // Also keeps the division below from dividing by zero. 1600 pixels over 800 coordinates give
    // 2.
    if (window.width <= 0 || window.height <= 0 || drawable.width <= 0 || drawable.height <= 0) return {};
    return {float(drawable.width) / float(window.width), float(drawable.height) / float(window.height)};
}

SDL_Event inDrawablePixels(const SDL_Event& event, PixelScale scale) {
    if (scale.x == 1 && scale.y == 1) return event;
    SDL_Event out = event;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            out.motion.x = scaled(event.motion.x, scale.x);
            out.motion.y = scaled(event.motion.y, scale.y);
            out.motion.xrel = scaled(event.motion.xrel, scale.x);
            out.motion.yrel = scaled(event.motion.yrel, scale.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.button.x = scaled(event.button.x, scale.x);
            out.button.y = scaled(event.button.y, scale.y);
            break;
        case SDL_MOUSEWHEEL:
            // Only the pointer's position is scaled; the wheel's own x and y are scroll steps, not
            // coordinates.
            out.wheel.mouseX = scaled(event.wheel.mouseX, scale.x);
            out.wheel.mouseY = scaled(event.wheel.mouseY, scale.y);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESIZED) {
                out.window.data1 = scaled(event.window.data1, scale.x);
                out.window.data2 = scaled(event.window.data2, scale.y);
            }
            break;
        default:
            break;
    }
    return out;
}

}  // namespace atelier
