// Game controller events as the engine's pad: buttons by their place, sticks with the dead zone
// taken off and y up, and a controller pulled out letting go of what it held.
#include "platform/sdl/sdl_gamepads.h"

#include <gtest/gtest.h>

namespace atelier {
namespace {

// Synthetic SDL events go through SdlGamepads::translate, and the checks read the pad in the
// InputState it fills, so the tests open no controller. Every controller feeds that one pad, so
// tests about holding a button send their whole sequence through the same SdlGamepads and
// InputState, with the joystick id telling the controllers apart.
SDL_Event button(SDL_JoystickID which, SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = which;
    e.cbutton.button = Uint8(b);
    return e;
}

SDL_Event axis(SDL_GameControllerAxis a, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(a);
    e.caxis.value = value;
    return e;
}

TEST(SdlGamepads, ButtonsPressHoldAndReleaseByTheirPlace) {
    SdlGamepads pads;
    InputState in;
    EXPECT_TRUE(pads.translate(button(1, SDL_CONTROLLER_BUTTON_A, true), in));
    EXPECT_TRUE(in.pad.buttonPressed(PadButton::A));
    EXPECT_TRUE(in.pad.buttonHeld(PadButton::A));
    // A press lasts one frame: beginFrame clears it, and the release below is then seen as a
    // separate change.
    in.beginFrame();
    EXPECT_FALSE(in.pad.buttonPressed(PadButton::A));
    pads.translate(button(1, SDL_CONTROLLER_BUTTON_A, false), in);
    EXPECT_TRUE(in.pad.buttonReleased(PadButton::A));
    EXPECT_FALSE(in.pad.buttonHeld(PadButton::A));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(pads.translate(key, in)) << "not a controller's event";
}

TEST(SdlGamepads, SticksLoseTheirDeadZoneAndPointUp) {
    struct Case {
        Sint16 value;
        float x;
    };
    // Half travel shows the rescaling: 16384 / 32767 is about 0.5, and a dead zone of 0.2 leaves
    // (0.5 - 0.2) / 0.8 = 0.375. 3000 is about 0.09, inside the zone, so it reads 0.
    for (Case c : {Case{0, 0}, Case{3000, 0}, Case{-32768, -1}, Case{32767, 1}, Case{16384, 0.375f}}) {
        SCOPED_TRACE(c.value);
        SdlGamepads pads;
        InputState in;
        pads.translate(axis(SDL_CONTROLLER_AXIS_LEFTX, c.value), in);
        pads.translate(axis(SDL_CONTROLLER_AXIS_LEFTY, c.value), in);
        EXPECT_NEAR(in.pad.leftStick.x, c.x, 0.01f);
        EXPECT_NEAR(in.pad.leftStick.y, -c.x, 0.01f) << "SDL's y runs down, the pad's up";
    }
    SdlGamepads pads;
    InputState in;
    pads.translate(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), in);
    EXPECT_FLOAT_EQ(in.pad.rightTrigger, 1);
}

TEST(SdlGamepads, AButtonHeldOnTwoControllersIsHeldUntilBothLetGoOrArePulledOut) {
    SdlGamepads pads;
    InputState in;
    pads.translate(button(1, SDL_CONTROLLER_BUTTON_DPAD_UP, true), in);
    pads.translate(button(2, SDL_CONTROLLER_BUTTON_DPAD_UP, true), in);
    pads.translate(button(1, SDL_CONTROLLER_BUTTON_DPAD_UP, false), in);
    EXPECT_TRUE(in.pad.buttonHeld(PadButton::DpadUp));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the instance id here, the same id button events carry, so it matches
    // the second controller's press.
    removed.cdevice.which = 2;
    pads.translate(removed, in);
    EXPECT_FALSE(in.pad.buttonHeld(PadButton::DpadUp));
    EXPECT_TRUE(in.pad.buttonReleased(PadButton::DpadUp));
}

}  // namespace
}  // namespace atelier
