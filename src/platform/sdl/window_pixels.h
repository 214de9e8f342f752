// The game measures the screen in drawable pixels, the framebuffer's own, as a phone does. SDL
// reports the mouse and the window's size in window coordinates, which on a high-density display
// are fewer (a 2x display draws 2 pixels per coordinate): these events are scaled to pixels before
// the input translator reads them. Touches come normalized and need nothing.
#pragma once
#include <SDL2/SDL_events.h>

#include "engine/scene/platform.h"

namespace atelier {

// Drawable pixels per window coordinate, across and down; 1 where a size is unknown.
struct PixelScale {
    float x = 1;
    float y = 1;
};
PixelScale pixelScale(ScreenSize window, ScreenSize drawable);

// The event with its window coordinates in drawable pixels (motion, buttons, the wheel's pointer,
// size changes); other events as they are.
SDL_Event inDrawablePixels(const SDL_Event& event, PixelScale scale);

}  // namespace atelier
