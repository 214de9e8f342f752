// Turns SDL's events into the engine's InputState: the mouse as the pointer and buttons 0 to 2,
// fingers as touches with phases (the first finger also as the pointer and button 0), keys, the
// wheel axis and the window's size. It keeps what SDL does not: which finger is which touch, where
// each stood when the frame began, and recent taps for the tap count. No window is needed, so
// tests feed it events they make up.
//
// Per frame: beginFrame(), then translate() for every polled event.
// Conventions: pixels with the origin at the bottom left; a pixel row counts from the bottom, so
// SDL's top row y = 0 becomes height - 1. SDL's mouse events made up from touches are ignored, as
// the touches already move the pointer. Escape, the Android back key and the mouse's back button
// are all Key::Escape.
#pragma once
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <vector>

#include "engine/scene/input.h"
#include "engine/scene/platform.h"

namespace atelier {

class InputTranslator {
public:
    static constexpr float kWheelPerNotch = InputState::kWheelPerNotch;
    static constexpr double kMultiTapSeconds = 0.4;  // a new tap this soon after the last one counts up
    static constexpr float kMultiTapPixels = 40;     // ... when it lands this close to it

    explicit InputTranslator(ScreenSize screen = {});

    ScreenSize screenSize() const { return screen_; }
    void setScreenSize(ScreenSize screen) { screen_ = screen; }
    bool quitRequested() const { return quit_; }

    // Starts a frame at `nowSeconds` (SDL's clock): touches that ended last frame are gone, the rest
    // are Stationary until an event moves them. Call after into.beginFrame(). While no finger is
    // tracked, into.touches is left alone, so scripted touches carry over between frames.
    void beginFrame(InputState& into, double nowSeconds);
    void translate(const SDL_Event& event, InputState& into);

private:
    struct TrackedTouch {
        SDL_FingerID sdlFinger = 0;
        Touch touch;
        Vec2 frameStart{0};     // where it stood when the frame began
        Vec2 downAt{0};         // where it went down
        double lastChange = 0;  // seconds
        bool beganThisFrame = true;
        bool endPending = false;  // lifted in the frame it began: reported as Ended next frame
        bool primary = false;     // the finger that drives the pointer and button 0
    };

    void fingerDown(const SDL_TouchFingerEvent& e, InputState& into);
    void fingerMotion(const SDL_TouchFingerEvent& e, InputState& into);
    void fingerUp(const SDL_TouchFingerEvent& e, InputState& into);
    void cancelTouches(InputState& into);
    void mouseButton(const SDL_MouseButtonEvent& e, bool down, InputState& into);
    // A button change now, or after the changes that wait, when the button already changed this frame.
    void changeButton(InputState& into, int button, bool down, Vec3 at);
    void applyWaitingChanges(InputState& into);
    void key(const SDL_KeyboardEvent& e, bool down, InputState& into);
    void changeKey(Key key, bool down, InputState& into);
    void windowEvent(const SDL_WindowEvent& e, InputState& into);

    TrackedTouch* find(SDL_FingerID finger);
    int freeFingerId() const;
    int tapCountAt(Vec2 position, double seconds) const;
    Vec2 fingerPixels(float x, float y) const;
    Vec3 mousePixels(int x, int y) const;
    void publish(InputState& into) const;

    ScreenSize screen_;
    std::vector<TrackedTouch> touches_;
    struct ButtonChange {
        int button = 0;
        bool down = false;
        Vec3 at{0};  // the pointer where it happened
    };
    std::vector<ButtonChange> waitingChanges_;
    double lastTapTime_ = -1e9;
    Vec2 lastTapPosition_{0};
    int lastTapCount_ = 0;
    bool quit_ = false;
};

// The engine's name for an SDL key; Key::Unknown for keys the game does not read.
Key keyFromSdl(SDL_Keycode key);

}  // namespace atelier
