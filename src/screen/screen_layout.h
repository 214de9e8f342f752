// ScreenLayout: keeps the interface fitted to the window as its size changes. The scene is laid
// out for a landscape screen (16:9); the edge elements follow the main camera's left and right
// edges. On the first frame and on every change of the screen's size:
//   - on a screen narrower than `narrowestAspect` (a portrait one), every orthographic camera
//     draws into a band across the middle of the screen that is that much wider than high, at the
//     design's world size, so every panel, the logo and the item list fit across, the list keeps
//     off the doll and the panels that wait just off the design's view stay out of sight; the doll
//     keeps the whole screen. A camera in `widenedCameras` (the intro, which covers the whole
//     screen) instead widens its view to fill the screen at the same scale, and each of
//     `backdrops` grows to cover its camera's view. A camera drawing part of the screen (the
//     language chooser) keeps its place and its content's size;
//   - the dress-up controller, the item list and the language chooser place themselves again.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/platform.h"

namespace atelier {

class Camera;

class ScreenLayout final : public ComponentBase<ScreenLayout> {
public:
    float narrowestAspect = 1.34f;  // the interface's least width over its height
    std::vector<SceneObject*> widenedCameras;
    std::vector<SceneObject*> backdrops;

    // How many times the interface is smaller than on a landscape screen of the same height (1 on
    // a landscape screen).
    float scale() const { return scale_; }

protected:
    void awake() override;
    void update() override;

private:
    struct Fitted {
        Camera* camera;
        float size;     // the design's orthographic size
        Vec4 viewport;  // the design's viewport
        bool widened;
    };
    struct Backdrop {
        SceneObject* object;
        Vec3 scale;  // the design's local scale
    };

    void layOut(ScreenSize screen);
    void fitCamera(const Fitted& fitted, float aspect) const;
    void coverView(const Backdrop& backdrop) const;
    void tellComponents();

    std::vector<Fitted> cameras_;
    std::vector<Backdrop> backdrops_;
    ScreenSize laidOutFor_{0, 0};
    float scale_ = 1;
};

}  // namespace atelier
