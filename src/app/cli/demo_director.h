// DemoDirector: the demo scene's one component, until the game's scene takes over: it turns the
// box, logs a heartbeat from a routine, ray-casts through the middle of the screen, and reports
// taps, the wheel, keys and fingers, so that a window run shows its input reaching the engine.
#pragma once
#include <string>

#include "engine/scene/component.h"

namespace atelier {

class Camera;
struct InputState;
class SceneObject;

class DemoDirector final : public ComponentBase<DemoDirector> {
public:
    Camera* camera = nullptr;        // the camera whose middle of screen is ray-cast
    SceneObject* spinner = nullptr;  // turned a little every frame
    float degreesPerSecond = 30;     // a quarter turn in three seconds: two faces show after 180 frames

    Routine Heartbeat();
    static void registerType();

protected:
    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    void reportInput(const InputState& input) const;

    std::string pressed_;
};

}  // namespace atelier
