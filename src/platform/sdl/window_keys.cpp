/*
 * Maps a key event to the full-screen toggle or to nothing; F11 counts with any modifiers, Enter
 * only with Alt.
 */
#include "platform/sdl/window_keys.h"

namespace atelier {

WindowKeyEvent windowKeyOf(const SDL_Event& event) {
    // SDL_Event is a union, so event.key may be read only after this test.
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return {};
    const SDL_Keysym& key = event.key.keysym;
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    if (key.sym != SDLK_F11 && !(enter && (key.mod & KMOD_ALT))) return {};
    return {WindowKey::ToggleFullscreen, event.type == SDL_KEYDOWN && event.key.repeat == 0};
}

}  // namespace atelier
