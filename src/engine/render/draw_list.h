// The frame's drawing list: for every camera that draws this frame, in drawing order, the renderers
// it sees, split into opaque items and transparent items. It is built with no graphics API, so what
// a frame draws can be checked headless; a backend only walks it.
//
// The rules:
// - Light: a pass is lit by the last enabled SceneLight, in scene order, on an object whose
//   renderer draws in that pass (a painted background lights the doll before it while it is in
//   view); by the default Lighting when none does.
// - Cameras: enabled, on an object active in the hierarchy, sorted by `depth` (lowest first);
//   cameras of equal depth keep scene order.
// - Covered cameras: when a camera fills the screen, clears depth and draws an opaque unlit quad
//   over all of its view, the cameras before it are left out (see screen_cover.h).
// - Items: renderers that are enabled, on an object active in the hierarchy whose layer is in the
//   camera's culling mask, with something to draw (a mesh with triangles, a sprite, a laid-out
//   text, live particles). A mesh gives one item per submesh; a submesh without a material draws
//   with defaultMaterial(). The material's transparent() decides the list. Renderers below an
//   enabled canvas group at alpha 0 are left out (a hidden panel), and so are meshes, sprites and
//   texts whose bounds cover less than 2 pixels across on either axis (a panel or button that a
//   clip shrank to hide it).
// - An item's depth is the view-space z (distance in front of the camera) of its bounds' centre.
// - Opaque items: nearest first, so the depth test rejects hidden pixels early; equal depths keep
//   scene order.
// - Transparent items: farthest first, so blending composes; at equal depth the lower sortingOrder
//   draws first; then scene order.
// Scene order is the hierarchy walked depth first (an object, then its children), and the order of
// components on one object.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/camera.h"
#include "engine/scene/material.h"
#include "engine/scene/platform.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_light.h"

namespace atelier {

class Scene;

struct DrawItem {
    const Renderer* renderer = nullptr;  // MeshRenderer, SpriteRenderer, TextLabel or ParticleEmitter
    Mat4 world{1};                       // the renderer's object to world; particles are in world space
    int submesh = 0;                     // 0 for everything but meshes
    const Material* material = nullptr;  // never null in a built list
    float depth = 0;                     // along the camera's view
};

struct CameraPass {
    const Camera* camera = nullptr;
    Vec4 pixelRect{0};   // x, y, width, height in pixels of the screen the camera knows
    Mat4 view{1};        // Camera::worldToCamera()
    Mat4 projection{1};  // Camera::projectionMatrix()
    ClearFlags clear = ClearFlags::Color;
    Color background;
    Lighting lighting;  // what lit items of the pass are lit by
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
};

struct FrameDrawList {
    std::vector<CameraPass> passes;
};

FrameDrawList buildDrawList(const Scene& scene);

// What `camera` sees from `view` (a world to camera matrix) instead of its own place, on a picture
// of `size` pixels of its own: the camera's layers and lens, cleared to its background colour
// whatever its clearing, whether or not it is enabled. The frame's passes are not touched.
CameraPass buildOffscreenPass(const Scene& scene, const Camera& camera, const Mat4& view, ScreenSize size);

}  // namespace atelier
