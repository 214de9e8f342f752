// Input: the game's own input wrapper. Every pointer, touch and key query of the game goes through
// it rather than the platform, so that one call makes the whole game deaf to the player while an
// advertisement covers the screen. Its per-frame step copies the platform's state before any late
// step of the game reads it; the state is static, like the platform's own input, and the queries
// ask the engine that the run is bound to (game_engine.h).
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace atelier {

class Input final : public ComponentBase<Input> {
public:
    static inline UiEventDispatcher* last = nullptr;
    static inline Vec3 acceleration{0};
    // Reported while interaction is off: far off any screen, so ray casts at it hit nothing.
    static inline const Vec3 outsite{-55555, 555555, 55555};
    static inline Vec3 mousePosition{0};
    static inline bool overRideNeeded = false;
    static inline int touchCount = 0;
    static inline const std::vector<Touch>* touches = nullptr;  // null while interaction is off
    static inline bool multiTouchEnabled = true;
    static inline std::vector<std::string> droppedFiles;  // dropped onto the window this frame
    static inline bool simulateMouseWithTouches = false;
    static inline DeviceOrientation deviceOrientation = DeviceOrientation::Unknown;

    static void TurnOffUserInteraction();
    static void TurnOnUserInteraction();

    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static Touch GetTouch(int i);
    // The wheel axis this frame (positive away from the player); 0 while interaction is off. The doll
    // viewer zooms with it on the desktop; the item list reads the platform's axis itself.
    static float GetMouseWheel();

    // Back to the state of a new run; the run's start calls it (tests run several games in one
    // process).
    static void reset();

protected:
    void awake() override;
    void update() override;
};

}  // namespace atelier
