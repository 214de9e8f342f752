#include "viewer/rotate_girl.h"

#include <algorithm>
#include <cmath>

#include "catalogue/main_class.h"
#include "catalogue/my_player.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/keyboard.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "screen/input.h"

namespace atelier {
namespace {

constexpr float kStartFieldOfView = 21.5f;
constexpr float kNoDrag = 1000;
// The pedestal may be dragged only inside these bands of world x and y (open intervals).
constexpr float kDragMinX = -7.3f, kDragMaxX = -5.7f;
constexpr float kDragMinY = 25.8f, kDragMaxY = 26.3f;
constexpr float kMinFieldOfView = 10, kMaxFieldOfView = 51;
constexpr double kQuickTapMs = 150, kDoubleTapMs = 500;
constexpr float kSinMinus45 = -0.70710677f;
// The mouse and keyboard forms of the gestures, for the desktop.
constexpr float kWheelZoomDegrees = 20;         // field of view per unit of the wheel axis (2 a notch)
constexpr float kKeyZoomDegreesPerSecond = 20;  // while + or - is held
constexpr float kKeyTurnDegreesPerSecond = 90;  // while an arrow is held

bool bothIn(const Touch& a, const Touch& b, TouchPhase phase) {
    return a.phase == phase && b.phase == phase;
}

double millisSince(const std::optional<DateTime>& moment, DateTime now) {
    return moment ? now.secondsSince(*moment) * 1000.0 : 1e18;
}

}  // namespace

void RotateGirl::awake() {
    koeficijentPomeraj = (kameraHolderOff - kameraHolderOn) / (pozadinaHolderOff - pozadinaHolderOn);
    Scene& scene = this->scene();
    go_doll = scene.find("Postolje");
    go_holder = scene.find("holder kamere");
    go_pozadine = scene.find("HolderPozadine");
    if (go_holder) startPosition = go_holder->position();
    if (go_doll) startPositionDoll = go_doll->position();
    RestartToStartValue();
}

void RotateGirl::Target(Vec3 value) {
    target_ = value;
    stopRoutine("Movement");
    startRoutine("Movement", Movement(value));
}

void RotateGirl::RestartToStartValue() {
    Target(startPosition);
    if (go_doll) go_doll->setPosition(startPositionDoll);
    if (thisCamera) thisCamera->fieldOfView = kStartFieldOfView;
}

std::string RotateGirl::RaycastFunction(Vec3 screenPoint) const {
    if (!thisCamera) return {};
    auto hit = raycast(scene(), thisCamera->screenPointToRay(screenPoint));
    return hit ? hit->object->name() : std::string{};
}

Routine RotateGirl::Movement(Vec3 destination) {
    log::debug("Movement");
    if (!go_holder) co_return;
    float rate = 0.2f;
    const float startDistance = glm::distance(go_holder->position(), destination);
    while (glm::distance(go_holder->position(), destination) > 0.05f) {
        const float dt = engine().deltaTime();
        const Vec3 here = go_holder->position();
        if (glm::distance(here, destination) > 0.3f * startDistance) {
            go_holder->setPosition(glm::mix(here, destination, std::clamp(rate * dt, 0.f, 1.f)));
            followWithBackground();
            if (rate < smoothing) rate *= dt * 3 + 1;
        } else {
            go_holder->setPosition(glm::mix(here, destination, std::clamp(smoothing * dt, 0.f, 1.f)));
            followWithBackground();
        }
        co_await endOfFrame();
    }
}

Routine RotateGirl::MyWaitFunction(float delay) {
    const DateTime begin = engine().now();
    while (engine().now().secondsSince(begin) < delay)
        co_await nextFrame();
}

void RotateGirl::followWithBackground() {
    if (!go_pozadine || !go_holder) return;
    Vec3 position = go_pozadine->position();
    position.y = pozadinaHolderOff - (kameraHolderOff - go_holder->position().y) / koeficijentPomeraj;
    go_pozadine->setPosition(position);
}

void RotateGirl::lateUpdate() {
    if (Input::touchCount == 2 && MyPlayer::isInPhotoMode) {
        handleTwoFingers();
        return;
    }
    handleOneFinger();
    handleKeys();
    if (MyPlayer::isInPhotoMode) {
        zoomBy(Input::GetMouseWheel() * kWheelZoomDegrees);
        handleMouseMove();
    } else if (mouseMoveFrom_) {
        mouseMoveFrom_.reset();
        lastTargetDrag = Vec3(kNoDrag);
    }
}

// Shift with the left button moves the doll in photo mode instead of turning her.
bool RotateGirl::shiftMoves() const {
    return MyPlayer::isInPhotoMode && Input::GetKey(Key::Shift);
}

// The right or the middle button (or Shift with the left) dragged in photo mode moves the doll as
// two fingers dragged together would.
void RotateGirl::handleMouseMove() {
    const bool starts = Input::GetMouseButtonDown(1) || Input::GetMouseButtonDown(2) ||
                        (Input::GetMouseButtonDown(0) && shiftMoves());
    const bool held =
        Input::GetMouseButton(1) || Input::GetMouseButton(2) || (Input::GetMouseButton(0) && mouseMoveFrom_);
    const Vec2 pointer(Input::mousePosition);
    if (starts) {
        mouseMoveFrom_ = pointer;
        lastTargetDrag = Vec3(kNoDrag);
        return;
    }
    if (!held || !mouseMoveFrom_) {
        // A move that ends leaves no point behind for the next drag to start from.
        if (mouseMoveFrom_) lastTargetDrag = Vec3(kNoDrag);
        mouseMoveFrom_.reset();
        return;
    }
    if (pointer != *mouseMoveFrom_) moveDoll(*mouseMoveFrom_, pointer);
    mouseMoveFrom_ = pointer;
}

// + and - zoom in photo mode; the arrows turn the doll as a drag across her does (Right as a finger
// moving right).
void RotateGirl::handleKeys() {
    if (typingPost()) return;
    const float dt = engine().deltaTime();
    const int zoomIn = int(Input::GetKey(Key::Plus)) - int(Input::GetKey(Key::Minus));
    if (zoomIn != 0 && MyPlayer::isInPhotoMode) zoomBy(float(zoomIn) * kKeyZoomDegreesPerSecond * dt);
    const int right = int(Input::GetKey(Key::Right)) - int(Input::GetKey(Key::Left));
    if (right != 0 && go_doll) go_doll->rotate(Vec3(0, 0, 1), -float(right) * kKeyTurnDegreesPerSecond * dt);
}

// While the post text is typed the keys are its text: "-" or an arrow must not move the doll.
bool RotateGirl::typingPost() const {
    SceneObject* main = scene().find("Main Camera");
    auto* controller = componentOf<MainClass>(main);
    return controller && controller->keyBoard && controller->keyBoard->active();
}

// Narrows the view by `degrees` (widens it when negative), stopping short of both limits as the
// pinch does.
void RotateGirl::zoomBy(float degrees) {
    if (degrees == 0 || !thisCamera) return;
    const float fieldOfView = std::clamp(thisCamera->fieldOfView - degrees, kMinFieldOfView, kMaxFieldOfView);
    if (fieldOfView > kMinFieldOfView && fieldOfView < kMaxFieldOfView) thisCamera->fieldOfView = fieldOfView;
}

void RotateGirl::handleTwoFingers() {
    const Touch first = Input::GetTouch(0);
    const Touch second = Input::GetTouch(1);
    if (first.phase == TouchPhase::Began || second.phase == TouchPhase::Began) {
        if (!isDrag && !isZoom) {
            startPosition0 = first.position;
            startPosition1 = second.position;
        }
    } else if (bothIn(first, second, TouchPhase::Moved)) {
        if (isZoom) {
            zoom(first, second);
        } else if (isDrag) {
            drag(first, second);
        } else {
            classifyGesture(first, second);
        }
    }
    isRotateDoll = false;
}

void RotateGirl::classifyGesture(const Touch& first, const Touch& second) {
    const float start = glm::distance(startPosition0, startPosition1);
    const float now = glm::distance(first.position, second.position);
    const float moved0 = glm::distance(first.position, startPosition0);
    const float moved1 = glm::distance(second.position, startPosition1);
    if (start > 500) {
        isZoom = true;
    } else if (moved0 > 0.5f * start || moved1 > 0.5f * start) {
        const bool keptApart = now > 0.6f * start && now < 1.4f * start;
        isDrag = keptApart;
        isZoom = !keptApart;
    } else if (moved0 > 0.25f * start || moved1 > 0.25f * start) {
        isZoom = now < 0.7f * start;
    }
}

void RotateGirl::zoom(const Touch& first, const Touch& second) {
    if (!thisCamera) {
        log::warn("Error  no doll camera to zoom");
        return;
    }
    curDist = first.position - second.position;
    prevDist = (first.position - first.deltaPosition) - (second.position - second.deltaPosition);
    touchDelta = glm::length(curDist) - glm::length(prevDist);
    speedTouch0 = glm::length(first.deltaPosition) / first.deltaTime;
    speedTouch1 = glm::length(second.deltaPosition) / second.deltaTime;
    const float change = engine().deltaTime() * (touchDelta / (speedTouch0 + speedTouch1)) * speedZoom;
    const float fieldOfView = std::clamp(thisCamera->fieldOfView - change, kMinFieldOfView, kMaxFieldOfView);
    // A frame without movement divides by zero; such a frame must not touch the view.
    if (!std::isfinite(fieldOfView)) {
        log::warn("Error  zoom step without finger speed");
        return;
    }
    if (fieldOfView > kMinFieldOfView && fieldOfView < kMaxFieldOfView) thisCamera->fieldOfView = fieldOfView;
}

// Where a screen point lies on the pedestal's plane (its world z), seen through the doll camera: a
// drag that moves the pedestal between two such points keeps her under the fingers on screen,
// whichever way the doll camera looks and however far it is zoomed.
std::optional<Vec3> RotateGirl::pointOnPedestalPlane(Vec2 screen) const {
    if (!go_doll || !thisCamera) return std::nullopt;
    const Ray ray = thisCamera->screenPointToRay(Vec3(screen, 0));
    if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
    const float distance = (go_doll->position().z - ray.origin.z) / ray.direction.z;
    if (distance <= 0) return std::nullopt;
    return ray.at(distance);
}

void RotateGirl::drag(const Touch& first, const Touch& second) {
    const Vec2 now = (first.position + second.position) * 0.5f;
    const Vec2 before =
        ((first.position - first.deltaPosition) + (second.position - second.deltaPosition)) * 0.5f;
    moveDoll(before, now);
}

void RotateGirl::moveDoll(Vec2 fromScreen, Vec2 toScreen) {
    if (!go_doll) return;
    const std::optional<Vec3> midpoint = pointOnPedestalPlane(toScreen);
    if (!midpoint) return;
    if (lastTargetDrag.x == kNoDrag) {
        const std::optional<Vec3> previous = pointOnPedestalPlane(fromScreen);
        if (!previous) return;
        lastTargetDrag = *previous;
    }
    const Vec3 doll = go_doll->position();
    lastTargetDrag.z = doll.z;
    const Vec3 proposed = doll + (*midpoint - lastTargetDrag);
    const bool xInside = proposed.x > kDragMinX && proposed.x < kDragMaxX;
    const bool yInside = proposed.y > kDragMinY && proposed.y < kDragMaxY;
    if (xInside && yInside) {
        go_doll->setPosition(proposed);
    } else if (xInside) {
        go_doll->setPosition({proposed.x, doll.y, proposed.z});
    } else if (yInside) {
        go_doll->setPosition({doll.x, proposed.y, proposed.z});
    } else {
        log::debug("drag outside both bands");
    }
    lastTargetDrag = *midpoint;
}

void RotateGirl::handleOneFinger() {
    if (isDrag || isZoom) {
        isDrag = isZoom = false;
        lastTargetDrag = Vec3(kNoDrag);
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        if (shiftMoves() || RaycastFunction(Input::mousePosition) != "DevojkaHolder") return;
        isRotateDoll = true;
        pressed = end = Input::mousePosition.x;
        startTimeTap = engine().now();
        if (!isDoubleTouch) startTimeDouble = startTimeTap;
    } else if (Input::GetMouseButton(0)) {
        end = Input::mousePosition.x;
        speed = (end - pressed) / (thisCamera ? thisCamera->aspect() : 1.f);
        pressed = end;
        if (isRotateDoll && go_doll) go_doll->rotate(Vec3(0, 0, 1), kSinMinus45 * speed * 0.75f);
    } else if (Input::GetMouseButtonUp(0)) {
        onRelease();
    }
}

void RotateGirl::onRelease() {
    pressed = end = 0;
    isRotateDoll = false;
    const DateTime now = engine().now();
    if (isDoubleTouch) {
        isDoubleTouch = false;
        if (millisSince(startTimeDouble, now) < kDoubleTapMs) {
            RestartToStartValue();
        } else {
            isDoubleTouch = true;
            startTimeDouble = startTimeTap;
        }
        return;
    }
    isDoubleTouch = millisSince(startTimeTap, now) < kQuickTapMs;
}

}  // namespace atelier
