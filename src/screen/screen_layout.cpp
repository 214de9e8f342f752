/*
 * Fits cameras and backdrops to the window from a record of their design values. The record is
 * taken once, in awake, and each layout computes from it, so repeated resizes do not add up. A
 * layout sets the cameras first, because the backdrops measure the cameras' new views, and then
 * has the components place themselves.
 */
#include "screen/screen_layout.h"

#include <algorithm>

#include "browser/horizontal_multy_scroll.h"
#include "catalogue/main_class.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "localization/language_manager.h"

namespace atelier {
namespace {

// The design's screen: what the scene's partial viewports are fractions of.
constexpr float kDesignAspect = 16.f / 9.f;

// The camera with the greatest depth among those drawing the layer; on equal depth the first found
// stays. Null when none draws it.
Camera* cameraOfLayer(const Scene& scene, int layer) {
    Camera* best = nullptr;
    for (Camera* camera : scene.componentsOfType<Camera>(true))
        if (camera->drawsLayer(layer) && (!best || camera->depth > best->depth)) best = camera;
    return best;
}

}  // namespace

void ScreenLayout::awake() {
    for (Camera* camera : scene().componentsOfType<Camera>(true)) {
        if (!camera->orthographic()) continue;
        const bool widened = std::find(widenedCameras.begin(), widenedCameras.end(), &camera->object()) !=
                             widenedCameras.end();
        cameras_.push_back({camera, camera->orthographicSize, camera->viewport, widened});
    }
    for (SceneObject* o : backdrops)
        if (o) backdrops_.push_back({o, o->localScale()});
}

// The first frame's start steps have placed everything for the design's sizes; from here on the
// layout follows the screen.
void ScreenLayout::update() {
    const ScreenSize screen = engine().screen();
    // laidOutFor_ starts at 0x0, so the first real size is laid out too.
    if (screen.width == laidOutFor_.width && screen.height == laidOutFor_.height) return;
    // A zero height would divide by zero in layOut. laidOutFor_ keeps the last good size.
    if (screen.width <= 0 || screen.height <= 0) return;
    layOut(screen);
    laidOutFor_ = screen;
}

void ScreenLayout::layOut(ScreenSize screen) {
    const float aspect = float(screen.width) / float(screen.height);
    // For 1080x1920 the aspect is 0.5625 and the scale 1.34 / 0.5625 = 2.38; at 16:9 the quotient
    // is 0.75, so the scale stays 1.
    scale_ = std::max(1.f, narrowestAspect / aspect);
    log::info(
        str("layout: ", screen.width, "x", screen.height, ", interface ", 1 / scale_, " of its height"));
    for (const Fitted& fitted : cameras_)
        fitCamera(fitted, aspect);
    for (const Backdrop& b : backdrops_)
        coverView(b);
    tellComponents();
}

void ScreenLayout::fitCamera(const Fitted& fitted, float aspect) const {
    Camera& camera = *fitted.camera;
    const Vec4 v = fitted.viewport;
    if (fitted.widened) {
        camera.orthographicSize = fitted.size * scale_;
        return;
    }
    camera.orthographicSize = fitted.size;
    if (v.z >= 1) {
        // Across the whole width: its height fractions are taken within the band.
        const float band = 1 / scale_;
        // At scale 2.38 the band is 0.42 of the height, so a full viewport becomes y 0.29, height
        // 0.42.
        camera.viewport = Vec4(v.x, (1 - band) / 2 + v.y * band, v.z, v.w * band);
        return;
    }
    // Part of the screen: the window keeps its centre, and its size in the band's scale.
    const Vec2 centre(v.x + v.z / 2, v.y + v.w / 2);
    // The design aspect turns the width into screen heights, and dividing by the real aspect turns
    // it back. At 1080x1920 a width of 0.25 becomes 0.33; at 16:9 it is unchanged.
    const float width = std::min(v.z * kDesignAspect / (scale_ * aspect), 1.f);
    const float height = std::min(v.w / scale_, 1.f);
    camera.viewport = Vec4(centre.x - width / 2, centre.y - height / 2, width, height);
}

void ScreenLayout::coverView(const Backdrop& backdrop) const {
    const Camera* camera = cameraOfLayer(scene(), backdrop.object->layer());
    if (!camera) return;
    const float viewHeight = 2 * camera->orthographicSize;
    const float viewWidth = viewHeight * camera->aspect();
    const Vec3 s = backdrop.scale;
    // One factor for both axes keeps the picture's proportions, and the floor of 1e-3 avoids a
    // division by zero. A 16x9 backdrop in a 6.75x12 view grows by 12 / 9 = 1.33.
    const float grow = std::max({1.f, viewWidth / std::max(s.x, 1e-3f), viewHeight / std::max(s.y, 1e-3f)});
    backdrop.object->setLocalScale(Vec3(s.x * grow, s.y * grow, s.z));
}

void ScreenLayout::tellComponents() {
    if (auto* controller = findMainClass(scene())) controller->placeScreenEdges();
    if (auto* list = HorizontalMultyScroll::find(scene())) list->placeColumns();
    if (auto* chooser = componentOf<LanguageManager>(scene().find("LanguageManager")))
        chooser->measureScreen();
}

}  // namespace atelier
