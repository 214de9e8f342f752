#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/render/default_materials.h"
#include "engine/render/screen_cover.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"

namespace atelier {
namespace {

// How many items a renderer gives: a mesh's submeshes, else one, or none when there is nothing to draw.
int itemCount(const Renderer& renderer) {
    if (auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer)) {
        if (!mesh->mesh || mesh->mesh->positions.empty()) return 0;
        return int(mesh->mesh->submeshes.size());
    }
    if (auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer)) return sprite->sprite ? 1 : 0;
    if (auto* label = dynamic_cast<const TextLabel*>(&renderer))
        return label->layout().glyphs.empty() ? 0 : 1;
    if (auto* particles = dynamic_cast<const ParticleEmitter*>(&renderer))
        return particles->isPlaying() ? 1 : 0;
    return 0;
}

// A renderer with something to draw, measured once for all cameras.
struct Drawable {
    const Renderer* renderer;
    int itemCount;
    Mat4 world;
    Bounds bounds;            // in the world
    const SceneLight* light;  // the enabled one on the renderer's object, if any
};

const SceneLight* enabledLight(const SceneObject& object) {
    for (const auto& component : object.components())
        if (auto* light = dynamic_cast<const SceneLight*>(component.get()); light && light->enabled())
            return light;
    return nullptr;
}

// Every camera and drawable renderer of the active part of the scene, in scene order.
struct SceneWalk {
    std::vector<const Camera*> cameras;
    std::vector<Drawable> drawables;
};

// An enabled canvas group at alpha 0 on the object hides its renderers and those below it.
bool hidesBelow(const SceneObject& object) {
    for (const auto& component : object.components())
        if (auto* group = dynamic_cast<const CanvasGroup*>(component.get()); group && group->enabled())
            if (group->alpha <= 0) return true;
    return false;
}

void walk(const SceneObject& object, SceneWalk& into, bool hidden) {
    if (!object.activeSelf()) return;
    hidden = hidden || hidesBelow(object);
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (auto* camera = dynamic_cast<const Camera*>(component.get())) into.cameras.push_back(camera);
        auto* renderer = dynamic_cast<const Renderer*>(component.get());
        if (!renderer || hidden) continue;
        if (int count = itemCount(*renderer); count > 0)
            into.drawables.push_back(
                {renderer, count, object.localToWorld(), renderer->bounds(), enabledLight(object)});
    }
    for (int i = 0; i < object.childCount(); ++i)
        walk(*object.child(i), into, hidden);
}

SceneWalk walkScene(const Scene& scene) {
    SceneWalk out;
    for (SceneObject* root : scene.roots())
        walk(*root, out, false);
    return out;
}

bool submeshHasTriangles(const Renderer& renderer, int submesh) {
    auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer);
    return !mesh || mesh->mesh->submeshes[size_t(submesh)].size() >= 3;
}

const Material& materialOf(const Renderer& renderer, int slot) {
    const auto& materials = renderer.sharedMaterials();
    if (slot < int(materials.size()) && materials[size_t(slot)]) return *materials[size_t(slot)];
    return defaultMaterial(renderer);
}

// Clips hide panels and buttons by shrinking them to a hundredth; what is left would show as a
// speck or a one-pixel dash. A mesh, sprite or text whose bounds cover less than this many pixels
// across, on either screen axis, is not drawn. Particles are left alone: sparks may be that small.
constexpr float kSmallestVisiblePixels = 2;

// Too small to see, or wholly outside the camera's view (a panel slid off the screen); the same
// eight corners answer both.
bool cannotBeSeen(const Drawable& drawable, const CameraPass& pass) {
    if (dynamic_cast<const ParticleEmitter*>(drawable.renderer)) return false;
    const Bounds& bounds = drawable.bounds;
    if (bounds.extents == Vec3(0)) return false;  // no size of its own (a sprite without a picture)
    const Mat4 clip = pass.projection * pass.view;
    Vec2 lo(1e30f), hi(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                        (corner & 4) ? 1.0f : -1.0f);
        const Vec4 at = clip * Vec4(bounds.center + bounds.extents * sign, 1.0f);
        if (at.w <= 1e-6f) return false;  // reaches behind a perspective camera: not small
        const Vec2 ndc(at.x / at.w, at.y / at.w);
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    if (hi.x < -1 || lo.x > 1 || hi.y < -1 || lo.y > 1) return true;
    const float width = (hi.x - lo.x) * 0.5f * pass.pixelRect.z;
    const float height = (hi.y - lo.y) * 0.5f * pass.pixelRect.w;
    return width < kSmallestVisiblePixels || height < kSmallestVisiblePixels;
}

// A blended item whose colour has alpha 0 leaves every pixel as it was: the flash that waits over the
// whole screen for the next picture, a button faded out. Drawing it would only cost its fragments.
bool fadedOut(const Renderer& renderer, const Material& material) {
    if (!material.transparent()) return false;
    float alpha = material.mainColor().a;
    if (auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer)) alpha *= sprite->color.a;
    if (auto* label = dynamic_cast<const TextLabel*>(&renderer)) alpha *= label->color.a;
    return alpha <= 0;
}

void addItems(const Drawable& drawable, const Mat4& view, CameraPass& pass) {
    if (cannotBeSeen(drawable, pass)) return;
    const Renderer& renderer = *drawable.renderer;
    const float depth = (view * Vec4(drawable.bounds.center, 1.0f)).z;
    for (int submesh = 0; submesh < drawable.itemCount; ++submesh) {
        if (!submeshHasTriangles(renderer, submesh)) continue;
        const Material& material = materialOf(renderer, submesh);
        if (fadedOut(renderer, material)) continue;
        DrawItem item{&renderer, drawable.world, submesh, &material, depth};
        (material.transparent() ? pass.transparent : pass.opaque).push_back(item);
    }
}

void sortItems(CameraPass& pass) {
    std::stable_sort(pass.opaque.begin(), pass.opaque.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) {
                         if (a.depth != b.depth) return a.depth > b.depth;
                         return a.renderer->sortingOrder < b.renderer->sortingOrder;
                     });
}

CameraPass placedPass(const Camera& camera) {
    CameraPass pass;
    pass.camera = &camera;
    pass.pixelRect = camera.pixelRect();
    pass.view = camera.worldToCamera();
    pass.projection = camera.projectionMatrix();
    pass.clear = camera.clearFlags;
    pass.background = camera.background;
    return pass;
}

void fillPass(CameraPass& pass, const Camera& camera, const std::vector<Drawable>& drawables) {
    for (const Drawable& drawable : drawables) {
        if (!camera.drawsLayer(drawable.renderer->object().layer())) continue;
        const size_t before = pass.opaque.size() + pass.transparent.size();
        addItems(drawable, pass.view, pass);
        const bool drawn = pass.opaque.size() + pass.transparent.size() > before;
        if (drawn && drawable.light) pass.lighting = drawable.light->lighting;
    }
    sortItems(pass);
}

CameraPass passFor(const Camera& camera, const std::vector<Drawable>& drawables) {
    CameraPass pass = placedPass(camera);
    fillPass(pass, camera, drawables);
    return pass;
}

// What a later camera covers whole is never seen: not drawn, its shadows not cast, its pictures
// not uploaded (they are when it shows again).
void dropHiddenPasses(FrameDrawList& list) {
    for (size_t i = list.passes.size(); i-- > 1;) {
        if (!hidesEarlierPasses(list.passes[i])) continue;
        list.passes.erase(list.passes.begin(), list.passes.begin() + std::ptrdiff_t(i));
        return;
    }
}

}  // namespace

FrameDrawList buildDrawList(const Scene& scene) {
    SceneWalk found = walkScene(scene);
    std::stable_sort(found.cameras.begin(), found.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    FrameDrawList list;
    list.passes.reserve(found.cameras.size());
    for (const Camera* camera : found.cameras)
        list.passes.push_back(passFor(*camera, found.drawables));
    dropHiddenPasses(list);
    return list;
}

CameraPass buildOffscreenPass(const Scene& scene, const Camera& camera, const Mat4& view, ScreenSize size) {
    CameraPass pass;
    pass.camera = &camera;
    pass.pixelRect = Vec4(0, 0, float(size.width), float(size.height));
    pass.view = view;
    pass.projection =
        camera.projectionMatrix(size.height > 0 ? float(size.width) / float(size.height) : 1.0f);
    pass.clear = ClearFlags::Color;
    pass.background = camera.background;
    fillPass(pass, camera, walkScene(scene).drawables);
    return pass;
}

}  // namespace atelier
