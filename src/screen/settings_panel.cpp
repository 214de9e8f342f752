#include "screen/settings_panel.h"

#include <limits>

#include "catalogue/main_class.h"
#include "catalogue/my_player.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/input.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game_services/input.h"
#include "game_services/sound_manager.h"

namespace atelier {

void SettingsPanel::awake() {
    showSound();
}

// After every creation step, so that the focus ring's taps and the pad's back key come in first.
void SettingsPanel::start() {
    filterId_ = engine().addInputFilter([this](InputState& in) { filterInput(in); });
    showSound();  // the stored setting is read on creation
}

// The button shows only where it can open the panel: a list would take the taps on the shade.
void SettingsPanel::lateUpdate() {
    if (!button) return;
    auto* controller = findMainClass(scene());
    const bool usable = !(controller && controller->isItemListOpen) && !MyPlayer::isInPhotoMode;
    if (button->activeSelf() != usable) button->setActive(usable);
}

void SettingsPanel::onDestroy() {
    engine().removeInputFilter(filterId_);
}

bool SettingsPanel::isOpen() const {
    return window && window->activeSelf();
}

void SettingsPanel::open() {
    auto* controller = findMainClass(scene());
    if (!window || (controller && controller->isItemListOpen) || MyPlayer::isInPhotoMode) return;
    SoundManager::PlayPopout();
    window->setActive(true);
    showSound();
}

void SettingsPanel::close() {
    if (window) window->setActive(false);
}

void SettingsPanel::filterInput(InputState& in) {
    if (Input::overRideNeeded) return;
    if (isOpen() && (in.keyPressed(Key::Escape) || in.keyReleased(Key::Escape))) {
        // The back key closes the panel and goes no further down the back chain.
        if (in.keyReleased(Key::Escape)) close();
        in.keysPressed.erase(Key::Escape);
        in.keysReleased.erase(Key::Escape);
        in.keysHeld.erase(Key::Escape);
    }
    if (in.keyPressed(Key::M)) showSound();  // the mute key changed the setting a filter before
    if (in.buttonPressed[0]) pressed_ = nameAt(in.pointerPosition);
    if (!in.buttonReleased[0]) return;
    const std::string released = nameAt(in.pointerPosition);
    if (!released.empty() && released == pressed_) tapped(released);
    pressed_.clear();
}

std::string SettingsPanel::nameAt(Vec3 screenPoint) const {
    SceneObject* intro = scene().find("Camera intro");
    SceneObject* main = scene().find("Main Camera");
    auto* camera = main ? main->getComponent<Camera>() : nullptr;
    if (intro || !camera) return {};
    auto hit = raycast(scene(), camera->screenPointToRay(screenPoint), std::numeric_limits<float>::infinity(),
                       camera->cullingMask);
    return hit ? hit->object->name() : std::string();
}

void SettingsPanel::tapped(const std::string& name) {
    if (!isOpen()) {
        if (name == "Settings") open();
        return;
    }
    if (name == "Settings sound") {
        SoundManager::ToggleMute();
        SoundManager::PlayClick();
        showSound();
    } else if (name == "Settings close" || name == "Settings shade") {
        SoundManager::PlayClick();
        close();
    }
}

void SettingsPanel::showSound() {
    if (soundOn) soundOn->setActive(!SoundManager::Muted());
    if (soundOff) soundOff->setActive(SoundManager::Muted());
}

}  // namespace atelier
