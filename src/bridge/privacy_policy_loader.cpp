/*
 * Loads the policy text, shows it on a panel and turns taps on that panel into actions. start
 * hides the panel and launches LoadPrivacy, which waits for the asset, lets readPolicy fill the
 * three strings and has showTexts copy them to the labels, so the panel can be opened before its
 * texts are in. Taps take a separate path: lateUpdate remembers the control under a press,
 * compares it with the one under the release and passes a match to onControlTapped.
 */
#include "bridge/privacy_policy_loader.h"

#include <pugixml.hpp>

#include "engine/assets/asset_library.h"
#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/engine.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "localization/text_wrapping.h"
#include "localization/xml_text.h"
#include "screen/input.h"

namespace atelier {
namespace {

constexpr const char* kAsset = "privacy_policy";
constexpr const char* kTitle = "Privacy Policy";
constexpr const char* kCloseControl = "Privacy close";
constexpr float kRayLength = 500;

// Changes opacity, ray blocking and interactivity together, so a hidden panel neither shows nor
// catches taps. The panel's object stays active, which is why lateUpdate tests interactivity as
// well as activity.
void setPanel(CanvasGroup* panel, bool shown) {
    if (!panel) return;
    panel->alpha = shown ? 1.0f : 0.0f;
    panel->blocksRaycasts = shown;
    panel->interactable = shown;
}

// The camera that shows a layer on top: the one of highest depth that draws it.
const Camera* topCameraFor(const Scene& scene, int layer) {
    const Camera* top = nullptr;
    // The depth comparison is strict, so of two cameras at equal depth the one found first stays.
    for (const Camera* camera : scene.componentsOfType<Camera>())
        if (camera->enabled() && camera->drawsLayer(layer) && (!top || camera->depth > top->depth))
            top = camera;
    return top;
}

}  // namespace

void PrivacyPolicyLoader::awake() {
    // A duplicate destroys its whole object and leaves `instance` pointing at the first panel.
    if (instance && instance != this) {
        scene().destroy(&object());
        return;
    }
    instance = this;
}

void PrivacyPolicyLoader::onDestroy() {
    // A duplicate's removal must not clear the pointer to the registered panel.
    if (instance == this) instance = nullptr;
}

void PrivacyPolicyLoader::start() {
    DisablePanel();
    if (privacyPolicyTitleText) privacyPolicyTitleText->setText(kTitle);
    startRoutine("LoadPrivacy", LoadPrivacy());
}

void PrivacyPolicyLoader::EnablePanel() {
    setPanel(privacyPanel, true);
    if (block) block->setActive(true);
}

void PrivacyPolicyLoader::DisablePanel() {
    setPanel(privacyPanel, false);
    if (block) block->setActive(false);
}

void PrivacyPolicyLoader::GoToSitePrivacyPolicy() {
    engine().platform().openUrl(linkPrivacyPolicy);
}

void PrivacyPolicyLoader::GoToEmail() {
    engine().platform().openUrl("mailto:" + emailPrivacyPolicy);
}

Routine PrivacyPolicyLoader::LoadPrivacy() {
    auto request = engine().assets().loadAsync<TextAsset>(kAsset);
    while (!request->isDone())
        co_await nextFrame();
    // A missing asset has been logged by the library; the panel keeps its scene texts.
    std::shared_ptr<TextAsset> asset = request->asset();
    if (!asset || !readPolicy(asset->text)) co_return;
    showTexts();
    // The content is switched off and on twice, so that every label lays itself out again with
    // its new text.
    if (!contentHolder) co_return;
    contentHolder->setActive(false);
    co_await nextFrame();
    contentHolder->setActive(true);
    co_await nextFrame();
    contentHolder->setActive(false);
    co_await nextFrame();
    contentHolder->setActive(true);
}

// Elements are handled in document order. The link is assigned, so the last one wins, while body
// and address are appended, so an account name followed by a body text become one string with
// nothing put between them. Other names are ignored. On a false return, what earlier elements gave
// stays in the fields.
bool PrivacyPolicyLoader::readPolicy(const std::string& text) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        log::warn(str(kAsset, ": ", parsed.description(), " at byte ", std::to_string(parsed.offset)));
        return false;
    }
    for (pugi::xml_node element : document.document_element().children("string")) {
        pugi::xml_attribute name = element.attribute("name");
        if (!name) {
            log::warn(
                str(kAsset, ": a string without a name at byte ", std::to_string(element.offset_debug())));
            return false;
        }
        const std::string_view kind = name.value();
        if (kind == "privacy_policy_link_text") {
            pugi::xml_node anchor = element.child("a");
            if (!anchor) {
                log::warn(str(kAsset, ": the link has no <a>"));
                return false;
            }
            linkPrivacyPolicy = allTextOf(anchor);
        } else if (kind == "name_of_account" || kind == "privacy_policy_body_text") {
            textPrivacyPolicy += allTextOf(element);
        } else if (kind == "email") {
            emailPrivacyPolicy += allTextOf(element);
        }
    }
    return true;
}

void PrivacyPolicyLoader::showTexts() {
    if (privacyPolicyLink) privacyPolicyLink->setText(linkPrivacyPolicy);
    // The body is a page of paragraphs: it wraps inside its box like a text field's page.
    if (privacyPolicyText) {
        privacyPolicyText->setRichText(true);
        wrapIntoBox(*privacyPolicyText, textPrivacyPolicy);
    }
    if (privacyPolicyEmail) privacyPolicyEmail->setText(emailPrivacyPolicy);
}

void PrivacyPolicyLoader::lateUpdate() {
    const UiEventDispatcher* ui = engine().currentUiDispatcher();
    if (!privacyPanel || !privacyPanel->object().activeInHierarchy() || !ui || !ui->enabled() ||
        !CanvasGroup::interactableAt(privacyPanel->object())) {
        // Forgetting the press here keeps a release after the panel comes back from completing an
        // old tap.
        pressedControl_ = nullptr;
        return;
    }
    // The press is handled before the release, so a quick tap with both in one frame still counts.
    if (Input::GetMouseButtonDown(0)) pressedControl_ = controlAt(Input::mousePosition);
    if (!Input::GetMouseButtonUp(0)) return;
    SceneObject* released = controlAt(Input::mousePosition);
    SceneObject* pressed = pressedControl_;
    // The remembered press is used up by this release, whether or not the two match.
    pressedControl_ = nullptr;
    if (released && released == pressed) onControlTapped(*released);
}

SceneObject* PrivacyPolicyLoader::controlAt(Vec3 screenPoint) const {
    const SceneObject& panel = privacyPanel->object();
    const Camera* camera = topCameraFor(scene(), panel.layer());
    if (!camera) return nullptr;
    // The mask has just the panel layer's bit: layer 5 gives 1 << 5 = 32. Another object on that
    // layer can still be hit, hence the descendant test below.
    auto hit = raycast(scene(), camera->screenPointToRay(screenPoint), kRayLength, 1 << panel.layer());
    if (!hit || !hit->object->isDescendantOf(panel)) return nullptr;
    return hit->object;
}

void PrivacyPolicyLoader::onControlTapped(const SceneObject& control) {
    if (privacyPolicyLink && &control == &privacyPolicyLink->object())
        GoToSitePrivacyPolicy();
    else if (privacyPolicyEmail && &control == &privacyPolicyEmail->object())
        GoToEmail();
    else if (control.name() == kCloseControl)
        DisablePanel();
}

}  // namespace atelier
