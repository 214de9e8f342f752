// SceneLight: the light that lit surfaces get while its object draws in their camera's view, so
// that a painted background lights the doll the way its picture is lit (a warm low sun, a cool
// shade) whenever it shows behind her.
// Directions are in camera space (x right, y up, +z into the screen), pointing towards the light,
// so the doll is lit the same way from every camera; colours are linear light.
//
// A camera's pass takes the last enabled SceneLight, in scene order, on an object whose renderer
// it draws (see draw_list.h); with none, the studio light that Lighting's defaults describe (a warm key from
// the upper front-left, a cool fill from the right, a rim from behind on the right, a hemisphere of sky and
// floor).
#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace atelier {

struct Lighting {
    Vec3 keyDirection{-0.5f, 0.6f, -0.75f};  // need not be unit length
    Color keyColor{0.90f, 0.87f, 0.84f, 1};
    Vec3 fillDirection{1.0f, 0.1f, -0.4f};
    Color fillColor{0.22f, 0.24f, 0.28f, 1};  // diffuse only
    Vec3 rimDirection{0.7f, 0.45f, 0.6f};     // from behind: it outlines her against the background
    Color rimColor{0.50f, 0.55f, 0.62f, 1};
    Color skyColor{0.30f, 0.31f, 0.34f, 1};  // ambient from above
    Color groundColor{0.20f, 0.18f, 0.17f, 1};
    bool operator==(const Lighting&) const = default;
};

class SceneLight final : public ComponentBase<SceneLight> {
public:
    Lighting lighting;

protected:
    bool runsSteps() const override { return false; }
};

}  // namespace atelier
