// BoxCollider: the box that ray casts hit, in its object's local space (so it turns and scales with
// the object). Buttons of the game are objects with colliders.
#pragma once
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace atelier {

class BoxCollider final : public ComponentBase<BoxCollider> {
public:
    Vec3 center{0};
    Vec3 size{1};

    Bounds bounds() const;  // the world box around it
    // Distance along the ray to the box's surface (0 when the ray starts inside), or none.
    std::optional<float> intersect(const Ray& ray, float maxDistance) const;

protected:
    bool runsSteps() const override { return false; }
};

}  // namespace atelier
