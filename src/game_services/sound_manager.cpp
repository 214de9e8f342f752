#include "game_services/sound_manager.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/audio.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace atelier {
namespace {

void playOn(SceneObject* holder) {
    if (SoundManager::Muted() || !holder || holder->isDestroyed()) return;
    if (auto* source = holder->getComponent<AudioSource>()) source->play();
}

}  // namespace

void SoundManager::reset() {
    click = shutter = stars = buy = popout = poeni = nullptr;
    muted = false;
    prefs = nullptr;
}

void SoundManager::SetMuted(bool mute) {
    muted = mute;
    log::info(mute ? "sound: muted" : "sound: on");
    if (!prefs) return;
    prefs->setInt(kMutedKey, mute ? 1 : 0);
    prefs->save();  // a failure is logged by the store and the change stays for the next save
}

void SoundManager::awake() {
    Scene& scene = this->scene();
    click = scene.find("SoundClick");
    shutter = scene.find("SoundShutter");
    stars = scene.find("SoundStars");
    buy = scene.find("SoundBuy");
    popout = scene.find("SoundPopout");
    poeni = scene.find("SoundPoeni");
    prefs = &engine().prefs();
    muted = prefs->getInt(kMutedKey) == 1;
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
