// CanvasGroup: the switches of an interface panel over everything below its object. With alpha 0
// its renderers do not draw; with blocksRaycasts false ray casts pass through its colliders; with
// interactable false the panel's own controls ignore taps. Groups nest: an object is hidden, let
// through or switched off when any enabled group on it or on an ancestor says so.
//
// Only the two ends of alpha are drawn: 0 hides, anything above draws as usual.
#pragma once
#include "engine/scene/component.h"

namespace atelier {

class SceneObject;

class CanvasGroup final : public ComponentBase<CanvasGroup> {
public:
    float alpha = 1;             // 0 hides the panel's renderers; anything above draws them
    bool blocksRaycasts = true;  // false: ray casts pass through the panel's colliders
    bool interactable = true;    // false: the panel's own controls ignore taps

    // The product of the alphas of the enabled groups on the object and its ancestors.
    static float alphaAt(const SceneObject& object);
    static bool blocksRaycastsAt(const SceneObject& object);
    static bool interactableAt(const SceneObject& object);

protected:
    bool runsSteps() const override { return false; }
};

}  // namespace atelier
