// Focus targets: what the keyboard and pad focus can land on, found afresh each time from the
// scene rather than from a list, so that a new button joins by being a button. A target is an
// object with an enabled collider and something drawn, on a layer that an active orthographic
// camera draws, whose centre lies in that camera's view and which a tap at that centre would name
// (nothing of its camera or of a camera drawn over it lies in front of it there). Backdrops are
// left out: a collider with another target's centre inside its outline only blocks taps.
//
// Order: columns from left to right (targets whose outlines overlap across x share a column), top
// to bottom within a column, so that the dress-up screen reads as its category column, then the
// buttons by the doll, then the item list.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace atelier {

class Camera;
class Scene;
class SceneObject;

struct FocusTarget {
    SceneObject* object = nullptr;
    Camera* camera = nullptr;  // the camera that draws it and through which a tap reaches it
    Vec2 centre{0};            // pixels, origin at the bottom left
    Vec2 min{0}, max{0};       // its collider's outline on screen, pixels
};

struct FocusScope {
    // Cameras that cover everything drawn beneath them while they are active (the intro, the
    // language chooser): only targets of the highest such camera and of cameras above it count.
    std::vector<SceneObject*> modalCameras;
    // Cameras whose content scrolls (the item list, the language chooser): their targets may lie up
    // to one of their own heights past the top or the bottom of the view, so that the focus can
    // step onto the next tile or language.
    std::vector<SceneObject*> scrollingCameras;
};

std::vector<FocusTarget> findFocusTargets(const Scene& scene, const FocusScope& scope);

// The target that a move from `from` in `direction` (a unit step such as (1, 0) for right) goes
// to: the nearest one ahead, with the sideways distance counting double; none when nothing lies
// that way.
std::optional<size_t> targetInDirection(const std::vector<FocusTarget>& targets, const FocusTarget& from,
                                        Vec2 direction);

// The position of `object` among the targets, if it is one.
std::optional<size_t> indexOfTarget(const std::vector<FocusTarget>& targets, const SceneObject* object);

}  // namespace atelier
