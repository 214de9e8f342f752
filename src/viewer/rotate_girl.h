// RotateGirl: the player's hands on the doll, on "Main Camera2". One finger dragged across the doll
// turns her pedestal; a quick double tap puts the view back to its start. In photo mode two fingers
// pinch to zoom (the doll camera's field of view) or drag the pedestal inside a small band; which
// of the two is told apart from the fingers' first movements. It also owns the camera holder's glide
// to `Target`, with the background holder following in parallax.
//
// On the desktop the mouse and the keyboard do the same: the left button dragged across the doll
// turns her and a double click is the double tap; in photo mode the wheel (Ctrl+wheel, a trackpad
// pinch) and + / - zoom, and the right or middle button dragged (or Shift with the left) moves
// her. The arrows turn her.
#pragma once
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace atelier {

class Camera;
class SceneObject;
struct Touch;

class RotateGirl final : public ComponentBase<RotateGirl> {
public:
    Camera* thisCamera = nullptr;
    float pressed = 0;
    float end = 0;
    float speed = 0;
    SceneObject* go_doll = nullptr;
    SceneObject* go_holder = nullptr;
    SceneObject* go_pozadine = nullptr;
    static inline bool isRotateDoll = false;
    Vec3 startPosition{0};
    Vec3 startPositionDoll{0};
    bool isDoubleTouch = false;
    std::optional<DateTime> startTimeTap;
    std::optional<DateTime> startTimeDouble;
    float speedZoom = 1300;
    Camera* selectedCamera = nullptr;
    float MINSCALE = 2;
    float MAXSCALE = 5;
    float minPinchSpeed = 5;
    float varianceInDistances = 5;
    float touchDelta = 0;
    Vec2 prevDist{0};
    Vec2 curDist{0};
    float speedTouch0 = 0;
    float speedTouch1 = 0;
    Vec2 startPosition0{0};
    Vec2 startPosition1{0};
    bool isDrag = false;
    bool isZoom = false;
    float koeficijentPomeraj = 0;
    float kameraHolderOff = 26.9478f;
    float kameraHolderOn = 26.36067f;
    float pozadinaHolderOff = 27.19028f;
    float pozadinaHolderOn = 26.99893f;
    Vec3 lastTargetDrag{1000, 1000, 1000};
    float smoothing = 0.5f;

    Vec3 Target() const { return target_; }
    void Target(Vec3 value);  // restarts the glide towards the new target
    void RestartToStartValue();
    // The name of the object whose collider is under the screen point, or "".
    std::string RaycastFunction(Vec3 screenPoint) const;
    Routine Movement(Vec3 destination);
    Routine MyWaitFunction(float delay);

protected:
    void awake() override;
    void lateUpdate() override;

private:
    void handleTwoFingers();
    void handleOneFinger();
    void classifyGesture(const Touch& first, const Touch& second);
    void zoom(const Touch& first, const Touch& second);
    void drag(const Touch& first, const Touch& second);
    // Moves the pedestal as far as the screen point moved, inside the drag bands.
    void moveDoll(Vec2 fromScreen, Vec2 toScreen);
    void onRelease();
    void handleKeys();
    void handleMouseMove();
    bool shiftMoves() const;
    bool typingPost() const;
    void zoomBy(float degrees);
    void followWithBackground();
    std::optional<Vec3> pointOnPedestalPlane(Vec2 screen) const;

    Vec3 target_{0};
    std::optional<Vec2> mouseMoveFrom_;  // the pointer at the last frame of a mouse move of the doll
};

}  // namespace atelier
