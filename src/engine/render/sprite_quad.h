// Where a sprite renderer's picture goes: the unit quad (Mesh::quad(), 1x1 around the origin)
// carried onto the sprite's rectangle in the renderer's local units, and the part of the texture it
// shows. Flipping mirrors the picture about the object's origin, as the pivot sits there.
#pragma once
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/renderer.h"

namespace atelier {

struct SpriteQuad {
    Mat4 local{1};            // unit quad to the renderer's local space
    Vec4 uvRect{0, 0, 1, 1};  // offset (x, y) and size (z, w) within the texture, 0 to 1
};

// None for a renderer without a sprite.
std::optional<SpriteQuad> spriteQuad(const SpriteRenderer& renderer);

}  // namespace atelier
