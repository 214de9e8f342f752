// The platform's input as the engine sees it in one frame: the pointer and its buttons, keys,
// touches, the wheel, device motion, and the UI event dispatcher. Backends fill it once at the
// start of every frame; the game's own input wrapper reads it.
#pragma once
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace atelier {

enum class Key {
    Unknown,
    Escape,
    Return,
    Backspace,
    Space,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    Plus,
    Minus,
    Shift,
    Control,
};
const char* keyName(Key key);
Key keyFromName(std::string_view name);  // "Escape", "Return", "A", "0", ...; Unknown otherwise

// A game controller's buttons, by their place on an Xbox-style pad (A the bottom face button).
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

// Every connected game controller at once, as one pad: the buttons any of them holds, and the
// sticks and triggers of the one that moved last.
struct PadState {
    std::set<PadButton> held;
    std::set<PadButton> pressed;   // went down this frame
    std::set<PadButton> released;  // went up this frame
    Vec2 leftStick{0};             // -1 to 1 on each axis, y up, dead zone already removed
    Vec2 rightStick{0};
    float leftTrigger = 0;  // 0 to 1
    float rightTrigger = 0;
    int connected = 0;  // controllers open now

    bool buttonHeld(PadButton b) const { return held.count(b) != 0; }
    bool buttonPressed(PadButton b) const { return pressed.count(b) != 0; }
    bool buttonReleased(PadButton b) const { return released.count(b) != 0; }
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};       // pixels, origin at the bottom left
    Vec2 deltaPosition{0};  // movement since the previous frame
    float deltaTime = 0;    // seconds since this touch last changed
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 0;
};

enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};

// The UI event dispatcher handle: the game switches it off while an ad covers the screen and makes
// it current again afterwards.
class UiEventDispatcher {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    bool enabled_ = true;
};

struct InputState {
    Vec3 pointerPosition{0};  // pixels, origin at the bottom left, z = 0
    std::array<bool, 3> buttonHeld{};
    std::array<bool, 3> buttonPressed{};   // went down this frame
    std::array<bool, 3> buttonReleased{};  // went up this frame
    std::set<Key> keysHeld;
    std::set<Key> keysPressed;
    std::set<Key> keysReleased;
    std::vector<Touch> touches;
    // One notch of a mouse wheel on the wheel axis; a trackpad's fine scrolling gives parts of it.
    static constexpr float kWheelPerNotch = 0.1f;
    float wheel = 0;  // the scroll-wheel axis this frame; positive away from the player
    DeviceOrientation orientation = DeviceOrientation::LandscapeLeft;
    Vec3 acceleration{0};
    bool multiTouchEnabled = true;  // the platform's setting; games read and write it
    PadState pad;
    // Files dropped onto the window this frame, by path as the desktop gave them.
    std::vector<std::string> droppedFiles;

    bool keyHeld(Key key) const { return keysHeld.count(key) != 0; }
    bool keyPressed(Key key) const { return keysPressed.count(key) != 0; }
    bool keyReleased(Key key) const { return keysReleased.count(key) != 0; }

    // Starts a new frame: the this-frame edges clear, held state and positions stay.
    void beginFrame();
};

}  // namespace atelier
