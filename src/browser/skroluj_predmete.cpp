/*
 * Turns the pointer's vertical movement during a held press into a velocity, and moves the object
 * by it in the late update. lateUpdate refreshes force while the button is held; MoveScroll3
 * applies and shrinks it, also after release.
 */
#include "browser/skroluj_predmete.h"

#include "browser/main_camera.h"
#include "engine/scene/camera.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game_services/input.h"

namespace atelier {
namespace {

constexpr float kPixelsToForce = 1.0f / 5;
// A last drag step of 50 pixels gives a force of 10: the object moves 0.1 units that frame and
// 0.092 the next.
constexpr float kForceToUnits = 0.01f;
constexpr float kCoastDecay = 0.92f;

}  // namespace

void SkrolujPredmete::lateUpdate() {
    const float y = Input::mousePosition.y;
    if (Input::GetMouseButtonDown(0)) {
        // Stops a coast still running from the previous drag.
        moved = false;
        clicked = true;
        startY = endY = y;
    } else if (Input::GetMouseButton(0)) {
        const std::string name = RaycastFunction(Input::mousePosition);
        if (clicked) {
            if (name.starts_with("Item")) aap = 1;
            endY = y;
            // Overwritten on every held frame, so a finger that rests before lifting leaves no
            // coast.
            force = (y - startY) * kPixelsToForce;
            startY = y;
            if (force != 0) moved = true;
        }
    } else if (Input::GetMouseButtonUp(0)) {
        startY = endY = 0;
    }
    if (moved && aap == 1) MoveScroll3(object());
}

std::string SkrolujPredmete::RaycastFunction(Vec3 screenPoint) const {
    Camera* camera = mainCamera(scene());
    if (!camera) return {};
    auto hit = raycast(scene(), camera->screenPointToRay(screenPoint));
    return hit ? hit->object->name() : std::string();
}

void SkrolujPredmete::MoveScroll3(SceneObject& target) {
    target.translate(Vec3(0, force * kForceToUnits, 0), Space::Self);
    force *= kCoastDecay;
}

}  // namespace atelier
