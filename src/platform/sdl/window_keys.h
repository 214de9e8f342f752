// The window's own keys: F11 and Alt+Enter switch between the window and the full screen. They
// belong to the window, not to the game: the game never sees them pressed or released, so Enter
// with Alt never also acts as Enter.
#pragma once
#include <SDL2/SDL_events.h>

namespace atelier {

enum class WindowKey { None, ToggleFullscreen };

// What a key event means to the window. A held key's repeats and its release are the window's
// too (so they are kept from the game), but only the first press acts.
struct WindowKeyEvent {
    WindowKey key = WindowKey::None;
    bool acts = false;  // the first press: do it now
};
WindowKeyEvent windowKeyOf(const SDL_Event& event);

}  // namespace atelier
