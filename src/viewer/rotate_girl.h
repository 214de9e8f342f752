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
    // The fields the scene sets are the cameras, `speedZoom`, the four holder heights and
    // `smoothing`; the rest is the gesture's working state, which starts as shown.
    Camera* thisCamera = nullptr;        // the perspective doll camera; its field of view is the zoom
    float pressed = 0;                   // pointer x at the previous frame of a one-finger turn, pixels
    float end = 0;                       // pointer x this frame, pixels
    float speed = 0;                     // this frame's turn input: pixels moved over the camera's aspect
    SceneObject* go_doll = nullptr;      // the pedestal "Postolje" that carries the doll, found on creation
    SceneObject* go_holder = nullptr;    // the camera holder "holder kamere"; glides to `Target`
    SceneObject* go_pozadine = nullptr;  // the background holder "HolderPozadine"; follows in parallax
    static inline bool isRotateDoll = false;  // a one-finger turn is under way; the item list clears it
    Vec3 startPosition{0};                    // the camera holder's world position on creation
    Vec3 startPositionDoll{0};                // the pedestal's world position on creation
    bool isDoubleTouch = false;               // a quick tap happened: a second one may complete a double tap
    std::optional<DateTime> startTimeTap;     // wall-clock time of the last press on the doll
    std::optional<DateTime> startTimeDouble;  // wall-clock time of the press that armed the double tap
    // Pinch gain: a pinch frame changes the field of view by frame time × (the change of the
    // fingers' distance ÷ the sum of their speeds) × this, in degrees.
    float speedZoom = 1300;
    Camera* selectedCamera = nullptr;  // kept from the scene; read by nothing
    float MINSCALE = 2;                // read by nothing
    float MAXSCALE = 5;                // read by nothing
    float minPinchSpeed = 5;           // read by nothing
    float varianceInDistances = 5;     // read by nothing
    float touchDelta = 0;              // change of the distance between the two fingers this frame, pixels
    Vec2 prevDist{0};                  // finger 0 minus finger 1 at their previous positions, pixels
    Vec2 curDist{0};                   // finger 0 minus finger 1 now, pixels
    float speedTouch0 = 0;             // finger 0's speed, pixels per second
    float speedTouch1 = 0;             // finger 1's speed, pixels per second
    Vec2 startPosition0{0};            // finger 0's screen position when the two-finger gesture began
    Vec2 startPosition1{0};            // finger 1's screen position when the two-finger gesture began
    bool isDrag = false;               // the two-finger gesture is a drag of the pedestal
    bool isZoom = false;               // the two-finger gesture is a pinch zoom
    // Camera holder height change per background holder height change; computed on creation
    // from the four heights below.
    float koeficijentPomeraj = 0;
    // Two pairs of heights (world units) that fix the parallax: the camera holder at
    // `kameraHolderOff` puts the background holder at `pozadinaHolderOff`, at `kameraHolderOn` at
    // `pozadinaHolderOn`, linearly in between and beyond.
    float kameraHolderOff = 26.9478f;
    float kameraHolderOn = 26.36067f;
    float pozadinaHolderOff = 27.19028f;
    float pozadinaHolderOn = 26.99893f;
    // The previous world midpoint of a two-finger drag; x = 1000 means none yet.
    Vec3 lastTargetDrag{1000, 1000, 1000};
    // The glide's final rate, per second: the glide speeds up to it from 0.2 and uses it for the
    // last 30% of the way.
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
