// SkrolujPredmete: scrolls its own object up and down under a vertical drag, and lets it coast on,
// slowing by 0.92 a frame, after the finger stops. It wakes up only once a held press has been over
// an object whose name begins with "Item"; from then on it follows every later drag. There are no
// bounds: the object can be dragged out of view.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace atelier {

class MainClass;
class SceneObject;

class SkrolujPredmete final : public ComponentBase<SkrolujPredmete> {
public:
    MainClass* obj = nullptr;  // not read
    float startY = 0;          // pointer y at the drag's previous frame, pixels
    float endY = 0;            // pointer y this frame, pixels
    float force = 0;           // the scroll velocity term
    bool moved = false;        // the current press has moved
    bool clicked = false;      // a press has happened; never cleared
    float upperLimit = 28;     // not read
    float lowerLimit = 26;     // not read
    std::int32_t aap = 0;      // 1 once a held press was over an "Item..." object; never cleared

    // The name of what the main camera sees under a screen point, on every layer that takes ray
    // casts; empty when nothing is there.
    std::string RaycastFunction(Vec3 screenPoint) const;
    // One coast step of `target` along its own y.
    void MoveScroll3(SceneObject& target);

protected:
    void lateUpdate() override;
};

}  // namespace atelier
