/*
 * Keeps each renderer's material slots and works out world bounds for meshes and sprites. Two
 * parallel lists hold the slots: the materials, and a flag telling whether this renderer owns a
 * private copy. They must stay the same length, so every change to one is matched in the other.
 */
#include "engine/scene/renderer.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/texture.h"

namespace atelier {

void setRendererEnabled(SceneObject* object, bool enabled) {
    if (auto* renderer = componentOf<Renderer>(object)) renderer->setEnabled(enabled);
}

bool rendererEnabled(const SceneObject* object) {
    auto* renderer = componentOf<Renderer>(object);
    return renderer && renderer->enabled();
}

Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      materials_(other.materials_),
      ownCopy_(other.ownCopy_.size()) {
    // A copied object starts on the same shared materials; its own copies come when asked for.
    for (size_t i = 0; i < materials_.size(); ++i)
        if (other.ownCopy_[i] && materials_[i]) {
            // A private copy is cloned again; sharing the pointer would let a change to one object
            // show on the other.
            materials_[i] = std::make_shared<Material>(*materials_[i]);
            ownCopy_[i] = true;
        }
}

std::shared_ptr<Material> Renderer::sharedMaterial(int slot) const {
    if (slot < 0 || slot >= int(materials_.size())) return nullptr;
    return materials_[size_t(slot)];
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownCopy_.assign(materials_.size(), false);
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material, int slot) {
    if (slot < 0) return;
    if (slot >= int(materials_.size())) {
        // Setting slot 2 on an empty list makes three slots, with 0 and 1 null.
        materials_.resize(size_t(slot) + 1);
        ownCopy_.resize(size_t(slot) + 1, false);
    }
    materials_[size_t(slot)] = std::move(material);
    ownCopy_[size_t(slot)] = false;
}

Material* Renderer::material(int slot) {
    if (slot < 0) return nullptr;
    if (slot >= int(materials_.size())) setSharedMaterial(std::make_shared<Material>(), slot);
    auto& m = materials_[size_t(slot)];
    if (!m) m = std::make_shared<Material>();
    // Only the first request copies. Assigning a shared material clears the flag, so the next
    // request copies the new one.
    if (!ownCopy_[size_t(slot)]) {
        m = std::make_shared<Material>(*m);
        ownCopy_[size_t(slot)] = true;
    }
    return m.get();
}

Bounds MeshRenderer::bounds() const {
    if (!mesh) return {object().position(), Vec3(0)};
    return mesh->bounds().transformed(object().localToWorld());
}

Vec2 Sprite::sizeInUnits() const {
    Vec2 pixels = rectSize;
    // One zero side is enough to select the whole texture.
    if ((pixels.x == 0 || pixels.y == 0) && texture)
        pixels = {float(texture->width()), float(texture->height())};
    return pixels / (pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f);
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return {object().position(), Vec3(0)};
    Vec2 size = sprite->sizeInUnits();
    // With pivot (0.5, 0.5) and size (2, 1) the box runs from (-1, -0.5) to (1, 0.5), which puts
    // the pivot at the object's origin.
    Vec2 lo = -sprite->pivot * size;
    Bounds local = Bounds::fromMinMax(Vec3(lo, 0), Vec3(lo + size, 0));
    return local.transformed(object().localToWorld());
}

}  // namespace atelier
