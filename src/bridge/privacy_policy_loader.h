// PrivacyPolicyLoader: the privacy policy panel that the intro screen opens. It fills its texts
// from the asset "privacy_policy" (an Android string resource: the "string" elements of its root,
// told apart by their "name") and offers the policy's web page and a mail to its address. The
// panel is a canvas group: hidden it draws nothing and lets taps through to the intro below.
//
// One panel is registered as `instance`; a second one removes its own object. The panel's own
// controls are the labels of the link and the address and a close button "Privacy close" inside
// the panel: a tap on one of them (press and release on it, through the camera that draws the
// panel) opens the page, writes the mail or hides the panel, while the panel is interactable.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace atelier {

class CanvasGroup;
class SceneObject;
class TextLabel;

class PrivacyPolicyLoader final : public ComponentBase<PrivacyPolicyLoader> {
public:
    static inline PrivacyPolicyLoader* instance = nullptr;

    // Set in the scene; a missing one is passed over.
    CanvasGroup* privacyPanel = nullptr;          // the panel: its opacity, ray blocking and interactivity
    TextLabel* privacyPolicyTitleText = nullptr;  // the title
    TextLabel* privacyPolicyText = nullptr;       // the body
    TextLabel* privacyPolicyLink = nullptr;       // the web link
    TextLabel* privacyPolicyEmail = nullptr;      // the e-mail address
    SceneObject* contentHolder = nullptr;         // toggled off and on once the texts are in
    SceneObject* block = nullptr;                 // shown with the panel, over what lies behind it
    std::string textPrivacyPolicy;
    std::string linkPrivacyPolicy;
    std::string emailPrivacyPolicy;

    void EnablePanel();
    void DisablePanel();
    void GoToSitePrivacyPolicy();
    void GoToEmail();
    // Reads the asset, fills the texts, then refreshes the content over three frames.
    Routine LoadPrivacy();
    // Takes the policy's texts from the asset's text; false, with a log line, when it is not XML or
    // a string lacks its name or the link its <a>.
    bool readPolicy(const std::string& text);

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void showTexts();
    void onControlTapped(const SceneObject& control);
    SceneObject* controlAt(Vec3 screenPoint) const;

    SceneObject* pressedControl_ = nullptr;
};

}  // namespace atelier
