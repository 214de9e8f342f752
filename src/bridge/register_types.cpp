/*
 * Binds text names to the bridge's component types and to their fields, methods and routines, so
 * that they can be reached without compile-time knowledge of the classes. Each add opens one
 * type's entry and the chained calls extend it. The quoted names are what scene data refers to: a
 * C++ member can be renamed, but its string has to stay as it is.
 */
#include "bridge/register_types.h"

#include "bridge/facebook_manager.h"
#include "bridge/parse_manager.h"
#include "bridge/privacy_policy_loader.h"
#include "bridge/system_messaging.h"
#include "bridge/tellmaro_cms.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/text_label.h"
#include "engine/scene/type_registry.h"

namespace atelier {

void registerBridgeTypes(TypeRegistry& registry) {
    // The animator and label pointers are not bound, because start looks them up among the
    // object's children.
    registry.add<SystemMessaging>("SystemMessaging")
        .method("RegularMessage", &SystemMessaging::RegularMessage)
        .routine("QueueMessage", &SystemMessaging::QueueMessage);
    // This type's bindings are written next to its methods in tellmaro_cms.cpp.
    registerTellmaroCMSType(registry);
    // Only references set in the scene are bound as fields; the three policy strings are filled by
    // readPolicy.
    registry.add<PrivacyPolicyLoader>("PrivacyPolicyLoader")
        .field("privacyPanel", &PrivacyPolicyLoader::privacyPanel)
        .field("privacyPolicyTitleText", &PrivacyPolicyLoader::privacyPolicyTitleText)
        .field("privacyPolicyText", &PrivacyPolicyLoader::privacyPolicyText)
        .field("privacyPolicyLink", &PrivacyPolicyLoader::privacyPolicyLink)
        .field("privacyPolicyEmail", &PrivacyPolicyLoader::privacyPolicyEmail)
        .field("contentHolder", &PrivacyPolicyLoader::contentHolder)
        .field("block", &PrivacyPolicyLoader::block)
        .method("EnablePanel", &PrivacyPolicyLoader::EnablePanel)
        .method("DisablePanel", &PrivacyPolicyLoader::DisablePanel)
        .method("GoToSitePrivacyPolicy", &PrivacyPolicyLoader::GoToSitePrivacyPolicy)
        .method("GoToEmail", &PrivacyPolicyLoader::GoToEmail)
        .routine("LoadPrivacy", &PrivacyPolicyLoader::LoadPrivacy);
    // SharePost is overloaded, so its address needs the cast to pick one: the form with a text is
    // bound, the one without arguments is not.
    registry.add<FacebookManager>("FacebookManager")
        .method("SetLoginButtonText", &FacebookManager::SetLoginButtonText)
        .method("SetActiveLikeFacebook", &FacebookManager::SetActiveLikeFacebook)
        .method("FacebookLogin", &FacebookManager::FacebookLogin)
        .method("AutoLogin", &FacebookManager::AutoLogin)
        .method("SetLogedIn", &FacebookManager::SetLogedIn)
        .method("UserLogin", &FacebookManager::UserLogin)
        .method("UserLogOut", &FacebookManager::UserLogOut)
        .method("OnLogoutComplete", &FacebookManager::OnLogoutComplete)
        .method("UpdateDataToParse", &FacebookManager::UpdateDataToParse)
        .method("SharePost",
                static_cast<void (FacebookManager::*)(const std::string&)>(&FacebookManager::SharePost))
        .method("UploadPhotoOnFacebook", &FacebookManager::UploadPhotoOnFacebook)
        .method("OpenPage", &FacebookManager::OpenPage)
        .method("CheckLikes", &FacebookManager::CheckLikes)
        .method("OnInitComplete", &FacebookManager::OnInitComplete)
        .method("OnHideUnity", &FacebookManager::OnHideUnity)
        .routine("otvaranjeStranice", &FacebookManager::otvaranjeStranice);
    registry.add<ParseManager>("ParseManager");
}

}  // namespace atelier
