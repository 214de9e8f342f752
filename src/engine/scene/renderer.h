// Renderers: components that draw their object. A renderer is drawn when it is enabled, its
// object is active in the hierarchy and its layer is in the culling mask of a camera.
// Materials: sharedMaterials are the assets as loaded; material() gives this renderer its own copy
// of slot 0 (once), so that changing it touches no other object.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/material.h"
#include "engine/scene/mesh.h"

namespace atelier {

class SceneObject;

class Renderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    std::shared_ptr<Material> sharedMaterial(int slot = 0) const;
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    void setSharedMaterial(std::shared_ptr<Material> material, int slot = 0);
    // This renderer's own copy of the material in `slot`, made on first use.
    Material* material(int slot = 0);
    void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material), 0); }

    // The drawn shape in world units (an axis-aligned box).
    virtual Bounds bounds() const = 0;
    int sortingOrder = 0;  // among transparent items of one camera, higher draws later

    void remapReferences(const ObjectMap&) override {}

protected:
    Renderer() = default;
    Renderer(const Renderer& other);
    bool runsSteps() const override { return false; }

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownCopy_;
};

class MeshRenderer final : public ComponentBase<MeshRenderer, Renderer> {
public:
    std::shared_ptr<Mesh> mesh;
    Bounds bounds() const override;
};

// A picture in the x-y plane: the texture's rectangle at `pixelsPerUnit` pixels a world unit.
struct Sprite {
    std::shared_ptr<class Texture> texture;
    Vec2 rectMin{0};   // pixels within the texture
    Vec2 rectSize{0};  // pixels; zero means the whole texture
    Vec2 pivot{0.5f};  // normalized, (0.5, 0.5) the centre
    float pixelsPerUnit = 100;
    Vec2 sizeInUnits() const;
};

class SpriteRenderer final : public ComponentBase<SpriteRenderer, Renderer> {
public:
    std::shared_ptr<Sprite> sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    Bounds bounds() const override;
};

// The renderer of `object` on or off; nothing when there is no object or it has no renderer.
void setRendererEnabled(SceneObject* object, bool enabled);
// False when there is no object or it has no renderer.
bool rendererEnabled(const SceneObject* object);

}  // namespace atelier
