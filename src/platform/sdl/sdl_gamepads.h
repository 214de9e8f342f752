// SdlGamepads: game controllers through SDL's game controller API, as the engine's one PadState.
// Controllers that are plugged in while the game runs work at once (SDL_CONTROLLERDEVICEADDED
// opens them; the ones present at start come the same way); a controller pulled out lets go of
// what it held. Stick axes come in -1 to 1 with y up and a dead zone taken off; triggers 0 to 1.
// Events are taken from any source, so tests may push button and axis events of their own.
#pragma once
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <map>

#include "engine/scene/input.h"

namespace atelier {

class SdlGamepads {
public:
    static constexpr float kDeadZone = 0.2f;  // of the stick's travel

    // Starts SDL's game controller subsystem; without it no controller is seen (logged).
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // True when the event was a controller's.
    bool translate(const SDL_Event& event, InputState& into);

private:
    void added(int deviceIndex, InputState& into);
    void removed(SDL_JoystickID id, InputState& into);
    void button(const SDL_ControllerButtonEvent& e, bool down, InputState& into);
    void axis(const SDL_ControllerAxisEvent& e, InputState& into);

    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    std::map<SDL_JoystickID, std::set<PadButton>> heldBy_;  // what each controller holds
};

}  // namespace atelier
