// DemoDirector: the demo scene's one component, until the game's scene takes over: it turns the
// box, logs a heartbeat from a routine, ray-casts through the middle of the screen, and reports taps.
#pragma once
#include <string>

#include "engine/scene/component.h"

namespace atelier {

class Camera;
class SceneObject;

class DemoDirector final : public ComponentBase<DemoDirector> {
public:
    Camera* camera = nullptr;           // the camera whose middle of screen is ray-cast
    SceneObject* spinner = nullptr;     // turned a little every frame
    float degreesPerSecond = 45;

    Routine Heartbeat();
    static void registerType();

protected:
    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    std::string pressed_;
};

}  // namespace atelier
