// FacebookManager: the social login and sharing component. This build has no social service, so
// every operation does nothing; the component and its object "FacebookManager" are still there,
// kept across scene loads, because the dress-up screen and the photo mode look them up.
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace atelier {

class FacebookManager final : public ComponentBase<FacebookManager> {
public:
    bool leftApp = false;  // the player went out to the social app

    void SetLoginButtonText(bool logedIn);
    void SetActiveLikeFacebook(bool active);
    void FacebookLogin();
    void AutoLogin();
    void SetLogedIn();
    void UserLogin();
    void UserLogOut();
    void OnLogoutComplete();
    void UpdateDataToParse();
    void SharePost();
    void SharePost(const std::string& text);
    void UploadPhotoOnFacebook();
    void OpenPage();
    void CheckLikes();
    void OnInitComplete();
    void OnHideUnity(bool isGameShown);  // logs whether the game shows
    // Opens `url` in the browser one frame later, for when the social app is missing.
    Routine otvaranjeStranice(std::string url);

protected:
    void awake() override;
    void onApplicationPause(bool paused) override;
};

}  // namespace atelier
