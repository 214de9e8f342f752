/*
 * Turns a press and a release on the intro's buttons into what those buttons do. lateUpdate casts
 * a ray at each of the two moments and keeps the names it hit; when they match, onTapped picks the
 * action by name. The press is remembered in clickedItem across the frames until the release.
 */
#include "screen/intro.h"

#include "bridge/privacy_policy_loader.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/scene/camera.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "localization/language_manager.h"
#include "screen/input.h"
#include "screen/sound_manager.h"

namespace atelier {
namespace {

constexpr const char* kPlay = "Interfejs splash ekran_1";
constexpr const char* kPrivacy = "Interfejs splash ekran_face";
constexpr const char* kLanguage = "ButtonLanguage";
constexpr float kRayLength = 500;
// A mask with only bit 9 set, so colliders on other layers are neither hit nor in the way.
constexpr int kIntroLayerMask = 1 << 9;

LanguageManager* languagesOf(const Scene& scene) {
    SceneObject* holder = scene.find("LanguageManager");
    return componentOf<LanguageManager>(holder);
}

}  // namespace

void Intro::start() {
    SceneObject* mask = scene().find("intro maska");
    animator = componentOf<Animator>(mask);
}

std::string Intro::RaycastFunction(Vec3 point) const {
    auto* camera = object().getComponent<Camera>();
    if (!camera) return {};
    auto hit = raycast(scene(), camera->screenPointToRay(point), kRayLength, kIntroLayerMask);
    return hit ? hit->object->name() : std::string();
}

void Intro::lateUpdate() {
    // Leaves before either button read, so while the flag is set neither a press nor a release is
    // taken for an intro button.
    if (LanguageManager::languageActive) return;
    if (Input::GetMouseButtonDown(0)) clickedItem = RaycastFunction(Input::mousePosition);
    if (!Input::GetMouseButtonUp(0)) return;
    releasedItem = RaycastFunction(Input::mousePosition);
    // A press and a release that both hit nothing match as well, as empty names; onTapped does
    // nothing for a name it does not know.
    if (releasedItem == clickedItem) onTapped(releasedItem);
}

void Intro::onTapped(const std::string& button) {
    if (button == kPlay) {
        SoundManager::PlayBuy();
        if (LanguageManager* languages = languagesOf(scene())) languages->closeLanguages();
        if (animator) animator->setInteger("Start", 1);
        log::info("Intro: play tapped");
        log::info("Intro: Start = 1, the intro leaves");
    } else if (button == kPrivacy) {
        SoundManager::PlayClick();
        if (PrivacyPolicyLoader::instance) PrivacyPolicyLoader::instance->EnablePanel();
    } else if (button == kLanguage) {
        SoundManager::PlayClick();
        if (LanguageManager* languages = languagesOf(scene())) languages->openLanguages();
    }
}

}  // namespace atelier
