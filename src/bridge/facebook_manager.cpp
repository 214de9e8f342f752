/*
 * Keeps its object alive across scene loads, logs the game's visibility and can send the player to
 * a web page. The empty bodies let callers and names bound to these methods go on working without
 * an effect.
 */
#include "bridge/facebook_manager.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace atelier {

void FacebookManager::awake() {
    object().markSurvivesSceneLoad();
}

void FacebookManager::onApplicationPause(bool) {}

void FacebookManager::SetLoginButtonText(bool) {}
void FacebookManager::SetActiveLikeFacebook(bool) {}
void FacebookManager::FacebookLogin() {}
void FacebookManager::AutoLogin() {}
void FacebookManager::SetLogedIn() {}
void FacebookManager::UserLogin() {}
void FacebookManager::UserLogOut() {}
void FacebookManager::OnLogoutComplete() {}
void FacebookManager::UpdateDataToParse() {}
void FacebookManager::SharePost() {}
void FacebookManager::SharePost(const std::string&) {}
void FacebookManager::UploadPhotoOnFacebook() {}
void FacebookManager::OpenPage() {}
void FacebookManager::CheckLikes() {}
void FacebookManager::OnInitComplete() {}

void FacebookManager::OnHideUnity(bool isGameShown) {
    log::info(str("Is game showing? ", isGameShown));
}

// The url is taken by value because the routine suspends before it reads it; a reference to the
// caller's string could be dangling by the next frame.
Routine FacebookManager::otvaranjeStranice(std::string url) {
    leftApp = false;
    co_await nextFrame();
    engine().platform().openUrl(url);
    log::info("nema facebook aplikaciju izgleda, otvara url");
}

}  // namespace atelier
