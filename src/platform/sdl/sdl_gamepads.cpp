/*
 * Merges the events of all connected controllers into the one PadState of the InputState passed
 * in. translate() routes each event by its type: device events open and close controllers in
 * open_, button events change the shared held, pressed and released sets, and axis events
 * overwrite the stick and trigger values. heldBy_ keeps the buttons of each controller apart, so a
 * button-up on one does not release what another still holds. Nothing here empties pressed or
 * released; they only gain entries.
 */
#include "platform/sdl/sdl_gamepads.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace atelier {
namespace {

// Buttons without an engine counterpart give nullopt, which button() takes as a reason to ignore
// the event.
std::optional<PadButton> padButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// -1 to 1 with the dead zone taken off and the rest stretched back to the full range.
float stick(Sint16 value) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, so it is clamped.
    const float v = std::max(float(value) / 32767.f, -1.f);
    const float beyond = std::abs(v) - SdlGamepads::kDeadZone;
    if (beyond <= 0) return 0;
    // With a dead zone of 0.2, a raw 16384 gives v = 0.5, beyond = 0.3 and a result of 0.3 / 0.8 =
    // 0.375, so movement starts from 0 at the zone's edge instead of jumping to 0.2. copysign
    // restores the direction that abs() dropped.
    return std::copysign(beyond / (1 - SdlGamepads::kDeadZone), v);
}

float trigger(Sint16 value) {
    return std::max(float(value) / 32767.f, 0.f);
}

// Records a release only if the button was held, so a stray button-up leaves no trace.
void release(InputState& into, PadButton b) {
    if (into.pad.held.erase(b)) into.pad.released.insert(b);
}

}  // namespace

SdlGamepads::SdlGamepads() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) log::warn(str("gamepads: no game controller support: ", SDL_GetError()));
}

SdlGamepads::~SdlGamepads() {
    // Controllers are closed while their subsystem still runs, hence before the quit below.
    for (auto& [id, controller] : open_)
        SDL_GameControllerClose(controller);
    // SDL counts subsystem starts, so only a start that succeeded is paired with a quit.
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::translate(const SDL_Event& event, InputState& into) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index in this event but an instance id in the removal, button
            // and axis events; added() looks up the id that the maps use as key.
            added(event.cdevice.which, into);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removed(event.cdevice.which, into);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN, into);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            axis(event.caxis, into);
            return true;
        default:
            return false;
    }
}

void SdlGamepads::added(int deviceIndex, InputState& into) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log::warn(str("gamepads: controller ", deviceIndex, " did not open: ", SDL_GetError()));
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (open_.count(id)) {
        SDL_GameControllerClose(controller);  // SDL counts opens; the first one stays
        return;
    }
    open_[id] = controller;
    into.pad.connected = int(open_.size());
    const char* name = SDL_GameControllerName(controller);
    log::info(str("gamepads: \"", name ? name : "controller", "\" connected"));
}

void SdlGamepads::removed(SDL_JoystickID id, InputState& into) {
    for (PadButton b : heldBy_[id])
        release(into, b);
    heldBy_.erase(id);
    if (auto it = open_.find(id); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
        log::info("gamepads: a controller was disconnected");
    }
    into.pad.connected = int(open_.size());
    // The sticks and triggers are shared and an unplugged controller sends no more motion, so its
    // last tilt would otherwise stay. Another controller's values come back with its next axis
    // event.
    into.pad.leftStick = into.pad.rightStick = Vec2(0);
    into.pad.leftTrigger = into.pad.rightTrigger = 0;
}

void SdlGamepads::button(const SDL_ControllerButtonEvent& e, bool down, InputState& into) {
    const std::optional<PadButton> b = padButton(e.button);
    if (!b) return;
    std::set<PadButton>& mine = heldBy_[e.which];
    if (down) {
        mine.insert(*b);
        // Only the first controller to hold a button counts as a press; a second one pressing it
        // meanwhile adds nothing to pressed.
        if (into.pad.held.insert(*b).second) into.pad.pressed.insert(*b);
        return;
    }
    // Must come before the loop, which also visits this controller's own set and would otherwise
    // find the button there and never release it.
    mine.erase(*b);
    for (auto& [id, held] : heldBy_)
        if (held.count(*b)) return;  // another controller still holds it
    release(into, *b);
}

void SdlGamepads::axis(const SDL_ControllerAxisEvent& e, InputState& into) {
    PadState& pad = into.pad;
    switch (e.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            pad.leftStick.x = stick(e.value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL's y axis grows downward, so the sign is turned to make up positive.
            pad.leftStick.y = -stick(e.value);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            pad.rightStick.x = stick(e.value);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            pad.rightStick.y = -stick(e.value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            pad.leftTrigger = trigger(e.value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            pad.rightTrigger = trigger(e.value);
            break;
        default:
            break;
    }
}

}  // namespace atelier
