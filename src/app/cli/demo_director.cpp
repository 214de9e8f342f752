/*
 * Turns a scene into a log of what the engine sees: input events, completed taps and a
 * once-a-second sign of life. Per-frame hooks turn the spinner and then handle input, while a
 * routine started in start() reports on its own clock. Taps and the heartbeat share one ray cast
 * through the camera, and without a camera both input logging and the heartbeat carry on.
 */
#include "app/cli/demo_director.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/physics.h"
#include "engine/scene/type_registry.h"

namespace atelier {
namespace {

// A miss gives an empty string, which callers treat as "nothing hit".
std::string hitUnder(const Scene& scene, const Camera& camera, Vec3 screenPoint) {
    auto hit = raycast(scene, camera.screenPointToRay(screenPoint), 500, kAllLayers);
    return hit ? hit->object->name() : "";
}

}  // namespace

void DemoDirector::registerType() {
    TypeRegistry::global()
        .add<DemoDirector>("DemoDirector")
        .field("camera", &DemoDirector::camera)
        .field("spinner", &DemoDirector::spinner)
        .field("degreesPerSecond", &DemoDirector::degreesPerSecond)
        .routine("Heartbeat", &DemoDirector::Heartbeat);
}

void DemoDirector::start() {
    startRoutine("Heartbeat", Heartbeat());
}

void DemoDirector::update() {
    // Scaling by the frame's time keeps the speed independent of frame rate: 90 degrees per second
    // at 1/60 s turns 1.5 degrees.
    if (spinner) spinner->rotate({0, 1, 0}, degreesPerSecond * engine().deltaTime(), Space::World);
}

void DemoDirector::lateUpdate() {
    const InputState& input = engine().input();
    reportInput(input);
    if (!camera) return;
    // The press is handled before the release, so a tap that begins and ends within one frame
    // still counts.
    if (input.buttonPressed[0]) pressed_ = hitUnder(scene(), *camera, input.pointerPosition);
    if (input.buttonReleased[0]) {
        std::string released = hitUnder(scene(), *camera, input.pointerPosition);
        // A press and a release that both miss would compare equal, hence the empty check. Objects
        // are matched by name, so two sharing a name count as one.
        if (!released.empty() && released == pressed_) log::info(str("demo: tapped '", released, "'"));
    }
}

void DemoDirector::reportInput(const InputState& input) const {
    if (input.wheel != 0) log::info(str("demo: wheel ", toText(input.wheel)));
    for (Key key : input.keysPressed)
        log::info(str("demo: key ", keyName(key)));
    for (const Touch& touch : input.touches) {
        if (touch.phase != TouchPhase::Began) continue;
        log::info(str("demo: finger ", touch.fingerId, " down at ", int(touch.position.x), ", ",
                      int(touch.position.y), " (", int(input.touches.size()), " on the screen)"));
    }
}

Routine DemoDirector::Heartbeat() {
    while (true) {
        co_await seconds(1.0);
        std::string hit;
        if (camera) {
            ScreenSize screen = engine().screen();
            // The size is read on each beat, so the ray follows a resized screen; 1280x720 gives
            // the point 640, 360.
            hit = hitUnder(scene(), *camera, {screen.width / 2.0f, screen.height / 2.0f, 0});
        }
        log::info(str("demo: frame ", engine().frameCount(), ", ray through the middle hits '", hit, "'"));
    }
}

}  // namespace atelier
