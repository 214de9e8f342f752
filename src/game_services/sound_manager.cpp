#include "game_services/sound_manager.h"

#include "engine/scene/audio.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

void playOn(SceneObject* holder) {
    if (!holder || holder->isDestroyed()) return;
    if (auto* source = holder->getComponent<AudioSource>()) source->play();
}

}  // namespace

void SoundManager::reset() {
    click = shutter = stars = buy = popout = poeni = nullptr;
}

void SoundManager::awake() {
    Scene& scene = this->scene();
    click = scene.find("SoundClick");
    shutter = scene.find("SoundShutter");
    stars = scene.find("SoundStars");
    buy = scene.find("SoundBuy");
    popout = scene.find("SoundPopout");
    poeni = scene.find("SoundPoeni");
    object().markSurvivesSceneLoad();
}

// The sound objects die with the scene that holds them; a later call must not reach them.
void SoundManager::onDestroy() {
    reset();
}

void SoundManager::PlayClick() {
    playOn(click);
}
void SoundManager::PlayShutter() {
    playOn(shutter);
}
void SoundManager::PlayStars() {
    playOn(stars);
}
void SoundManager::PlayBuy() {
    playOn(buy);
}
void SoundManager::PlayPopout() {
    playOn(popout);
}
void SoundManager::PlayPoeni() {
    playOn(poeni);
}

}  // namespace atelier
