/*
 * Works out where a sprite's picture lies around its object's origin and which part of the texture
 * fills it. The placement comes from the sprite's size, pivot and flips, the texture part from its
 * pixel rectangle.
 */
#include "engine/render/sprite_quad.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/texture.h"

namespace atelier {
namespace {

Vec4 uvRectOf(const Sprite& sprite) {
    // Without usable sizes the whole texture is shown, which also avoids dividing by zero.
    if (!sprite.texture || sprite.texture->width() <= 0 || sprite.texture->height() <= 0) return {0, 0, 1, 1};
    if (sprite.rectSize.x <= 0 || sprite.rectSize.y <= 0) return {0, 0, 1, 1};
    const Vec2 size(float(sprite.texture->width()), float(sprite.texture->height()));
    return {sprite.rectMin / size, sprite.rectSize / size};
}

}  // namespace

std::optional<SpriteQuad> spriteQuad(const SpriteRenderer& renderer) {
    if (!renderer.sprite) return std::nullopt;
    const Sprite& sprite = *renderer.sprite;
    const Vec2 size = sprite.sizeInUnits();
    // A pivot of (0, 0) with size (2, 1) puts the centre at (1, 0.5).
    const Vec2 centre = (Vec2(0.5f) - sprite.pivot) * size;
    const Vec3 flip(renderer.flipX ? -1.0f : 1.0f, renderer.flipY ? -1.0f : 1.0f, 1.0f);
    SpriteQuad quad;
    // Applied right to left: size, shift, then flip, so flipX moves a centre at x 1 to -1.
    quad.local = glm::scale(Mat4(1.0f), flip) * glm::translate(Mat4(1.0f), Vec3(centre, 0)) *
                 glm::scale(Mat4(1.0f), Vec3(size, 1));
    quad.uvRect = uvRectOf(sprite);
    return quad;
}

}  // namespace atelier
