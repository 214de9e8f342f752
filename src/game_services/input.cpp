/*
 * Puts a switch between the game and the platform's input. The per-frame update copies state into
 * static fields, while the key, button, wheel and touch queries read the bound engine directly;
 * both paths obey overRideNeeded. Turning interaction off also disables the current UI dispatcher
 * and keeps it in `last`, for turning on to restore.
 */
#include "game_services/input.h"

#include "engine/scene/engine.h"
#include "game_services/game_engine.h"

namespace atelier {
namespace {

// The statics read the platform input of the engine that the run is bound to.
const InputState* platformInput() {
    Engine* engine = gameEngine();
    return engine ? &engine->input() : nullptr;
}

bool buttonIn(const std::array<bool, 3>& buttons, int button) {
    // A button number outside the array counts as not pressed.
    return button >= 0 && button < int(buttons.size()) && buttons[size_t(button)];
}

template <class Query>
bool ask(Query query) {
    const InputState* input = platformInput();
    // Switched off or unbound, the answer is false and the query does not run.
    if (Input::overRideNeeded || !input) return false;
    return query(*input);
}

}  // namespace

void Input::reset() {
    last = nullptr;
    acceleration = Vec3{0};
    mousePosition = Vec3{0};
    overRideNeeded = false;
    touchCount = 0;
    touches = nullptr;
    droppedFiles.clear();
    multiTouchEnabled = true;
    simulateMouseWithTouches = false;
    deviceOrientation = DeviceOrientation::Unknown;
}

void Input::awake() {
    multiTouchEnabled = engine().input().multiTouchEnabled;
}

void Input::update() {
    const InputState& input = engine().input();
    mousePosition = input.pointerPosition;
    deviceOrientation = input.orientation;
    acceleration = input.acceleration;
    // Orientation and acceleration were copied above and stay current even while interaction is
    // off; the pointer is overwritten here.
    if (overRideNeeded) {
        droppedFiles.clear();
        touchCount = 0;
        touches = nullptr;
        mousePosition = outsite;
        return;
    }
    touchCount = int(input.touches.size());
    // Points into the engine's own list, so it must not outlive that engine; the dropped files are
    // copied.
    touches = &input.touches;
    droppedFiles = input.droppedFiles;
}

void Input::TurnOffUserInteraction() {
    Engine* engine = gameEngine();
    last = engine ? engine->currentUiDispatcher() : nullptr;
    if (last) last->setEnabled(false);
    overRideNeeded = true;
}

void Input::TurnOnUserInteraction() {
    // `last` is not cleared on turning on, so without this check a repeated call would make an old
    // dispatcher current again.
    if (!overRideNeeded) return;
    if (last) {
        last->setEnabled(true);
        if (Engine* engine = gameEngine()) engine->setCurrentUiDispatcher(last);
    }
    overRideNeeded = false;
}

bool Input::GetKeyUp(Key key) {
    return ask([key](const InputState& in) { return in.keyReleased(key); });
}
bool Input::GetKey(Key key) {
    return ask([key](const InputState& in) { return in.keyHeld(key); });
}
bool Input::GetKeyDown(Key key) {
    return ask([key](const InputState& in) { return in.keyPressed(key); });
}
bool Input::GetMouseButtonUp(int button) {
    return ask([button](const InputState& in) { return buttonIn(in.buttonReleased, button); });
}
bool Input::GetMouseButton(int button) {
    return ask([button](const InputState& in) { return buttonIn(in.buttonHeld, button); });
}
bool Input::GetMouseButtonDown(int button) {
    return ask([button](const InputState& in) { return buttonIn(in.buttonPressed, button); });
}

float Input::GetMouseWheel() {
    const InputState* input = platformInput();
    return overRideNeeded || !input ? 0.f : input->wheel;
}

Touch Input::GetTouch(int i) {
    const InputState* input = platformInput();
    // A touch index out of range gives a default Touch, as does interaction being off.
    if (overRideNeeded || !input || i < 0 || i >= int(input->touches.size())) return Touch{};
    return input->touches[size_t(i)];
}

}  // namespace atelier
