// The vertex of geometry that is built on the CPU every frame (text, particles): a position, a
// texture coordinate and a colour. Four vertices make a quad: bottom-left, bottom-right, top-right,
// top-left, so every backend draws quads with the same index pattern (0 1 2, 0 2 3).
#pragma once
#include "engine/core/math.h"

namespace atelier {

struct BatchVertex {
    Vec3 position{0};
    Vec2 uv{0};
    Vec4 color{1};
};

}  // namespace atelier
