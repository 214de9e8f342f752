// Components that the headless fixture scenes use: a recorder of taps, named the way the game's
// main loop names them (the object under the press and under the release, by ray cast).
#pragma once
#include <string>
#include <vector>

#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"

namespace atelier::testing {

class TapRecorder final : public ComponentBase<TapRecorder> {
public:
    Camera* camera = nullptr;
    int layerMask = kAllLayers;
    std::vector<std::string> taps;
    std::vector<std::string> messages;
    int escapes = 0;
    std::vector<bool> pauses;  // each pause (true) and resume (false) notice, in order
    int maxTouches = 0;
    bool sawTouchBegan = false;
    bool sawTouchMoved = false;

    void OnMessage(const std::string& text) { messages.push_back(text); }

    static void registerType() {
        TypeRegistry::global()
            .add<TapRecorder>("TapRecorder")
            .field("camera", &TapRecorder::camera)
            .field("layerMask", &TapRecorder::layerMask)
            .method("OnMessage", &TapRecorder::OnMessage);
    }

protected:
    void onApplicationPause(bool paused) override { pauses.push_back(paused); }
    void lateUpdate() override {
        const InputState& in = engine().input();
        if (in.keyReleased(Key::Escape)) ++escapes;
        maxTouches = std::max(maxTouches, int(in.touches.size()));
        for (const Touch& t : in.touches) {
            sawTouchBegan = sawTouchBegan || t.phase == TouchPhase::Began;
            sawTouchMoved = sawTouchMoved || (t.phase == TouchPhase::Moved && t.deltaPosition != Vec2(0));
        }
        if (!camera) return;
        if (in.buttonPressed[0]) pressed_ = nameAt(in.pointerPosition);
        if (in.buttonReleased[0] && !pressed_.empty() && nameAt(in.pointerPosition) == pressed_)
            taps.push_back(pressed_);
    }

private:
    std::string nameAt(Vec3 point) const {
        auto hit = raycast(scene(), camera->screenPointToRay(point), 500, layerMask);
        return hit ? hit->object->name() : "";
    }
    std::string pressed_;
};

}  // namespace atelier::testing
