/*
 * Keeps the flash's whole state in one animator flag, which opaliBlic raises, startBlic lowers and
 * isBlicActive reads back; without an animator the flash never counts as running.
 */
#include "photo/blic.h"

#include "catalogue/main_class.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace atelier {

void Blic::start() {
    animator = object().getComponent<Animator>();
}

void Blic::opaliBlic() {
    if (!animator) {
        log::warn("Blic: no animator for the flash");
        return;
    }
    animator->setBool("Start", true);
    log::debug("opaliBlic");
}

// The flag drops before the controller is looked up, so it is lowered even when no picture can be
// taken.
void Blic::startBlic() {
    if (animator) animator->setBool("Start", false);
    SceneObject* mainCamera = scene().find("Main Camera");
    MainClass* controller = componentOf<MainClass>(mainCamera);
    if (!controller) {
        log::warn("Blic: no MainClass on \"Main Camera\" to take the picture");
        return;
    }
    controller->startRoutine("ScreenshotEncode", controller->ScreenshotEncode());
}

bool Blic::isBlicActive() const {
    return animator && animator->getBool("Start");
}

}  // namespace atelier
