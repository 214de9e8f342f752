#include "localization/language_manager.h"

#include <cmath>
#include <pugixml.hpp>

#include "browser/horizontal_multy_scroll.h"
#include "engine/anim/animation_player.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/text_asset.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/font_asset.h"
#include "engine/scene/physics.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/text/arabic_shaper.h"
#include "localization/text_mesh_extensions.h"
#include "localization/xml_text.h"
#include "screen/input.h"
#include "screen/named_calls.h"
#include "screen/sound_manager.h"

#ifndef ATELIER_STORE_LINK
#define ATELIER_STORE_LINK "https://play.google.com/store/apps/details?id=com.lunavel.atelier"
#endif

namespace atelier {
namespace {

// The English texts, which show until a language file has been read.
const char* const kDefaults[20] = {
    "Free coins",
    "Play",
    "Photo",
    "Save",
    "Collect",
    "New",
    "Great new items",
    "More items",
    "coming in",
    "Share",
    "Image saved to gallery",
    "New item received",
    "All items on sale",
    "Daily rewards",
    "Look at the fabulous outfits my fashion model is wearing! How would you style her "
    "up? " ATELIER_STORE_LINK,
    "Look at the fabulous outfits my fashion model is wearing! How would you style her up? @lunavelgame",
    "Buy",
    "Privacy Policy",
    "Log In",
    "Log Out",
};

}  // namespace

std::string LanguageManager::chosenLanguage = "_en";
const std::string LanguageManager::badLanguages = "_srb_rus_zh_jp_gre_ar_pol_tur";
const std::string LanguageManager::badLanguages2 = "_kor";
bool LanguageManager::languageActive = false;
std::string LanguageManager::freeCoins = kDefaults[0];
std::string LanguageManager::play = kDefaults[1];
std::string LanguageManager::photo = kDefaults[2];
std::string LanguageManager::save = kDefaults[3];
std::string LanguageManager::collect = kDefaults[4];
std::string LanguageManager::newStr = kDefaults[5];
std::string LanguageManager::greatNewItems = kDefaults[6];
std::string LanguageManager::moreItems = kDefaults[7];
std::string LanguageManager::coming = kDefaults[8];
std::string LanguageManager::share = kDefaults[9];
std::string LanguageManager::imageSaved = kDefaults[10];
std::string LanguageManager::newItemRecived = kDefaults[11];
std::string LanguageManager::allItemsSake = kDefaults[12];
std::string LanguageManager::dailyRewards = kDefaults[13];
std::string LanguageManager::shareText = kDefaults[14];
std::string LanguageManager::shareTextInstagram = kDefaults[15];
std::string LanguageManager::buy = kDefaults[16];
std::string LanguageManager::privacyPolicy = kDefaults[17];
std::string LanguageManager::login = kDefaults[18];
std::string LanguageManager::logOut = kDefaults[19];

namespace {

constexpr const char* kPreferenceKey = "choosenLanguage";
constexpr const char* kDropClip = "Language ulazi";
constexpr int kLanguageLayer = 11;
constexpr float kRayDepth = 10;
constexpr float kRayLength = 500;
constexpr float kDragThreshold = 40;  // pixels of vertical travel before a press becomes a drag
constexpr float kTopEnd = 23;         // the slider's world height stays within these while dragged
constexpr float kBottomEnd = -2;
constexpr float kPushBack = 0.1f;
constexpr float kGlideDecay = 0.92f;
constexpr float kPressedScale = 0.8f;
constexpr float kLabelStartSize = 0.01f;

// The library the static texts load from: the one of the scene that runs the chooser.
AssetLibrary* boundAssets = nullptr;

TextLabel* labelOf(SceneObject* object) {
    return object ? object->getComponent<TextLabel>() : nullptr;
}

SceneObject* firstChildOf(Scene& scene, const char* name) {
    SceneObject* parent = scene.find(name);
    return parent ? parent->child(0) : nullptr;
}

// Takes the values of the root's first twenty child elements, in order; false when the file ends
// before the twentieth (the texts taken so far keep their new values).
bool takeTexts(const pugi::xml_node& root) {
    auto element = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    for (std::string* text : LanguageManager::texts()) {
        if (!element) return false;
        *text = allTextOf(element);
        element = element.next_sibling();
        while (element && element.type() != pugi::node_element)
            element = element.next_sibling();
    }
    return true;
}

}  // namespace

const std::array<std::string*, 20>& LanguageManager::texts() {
    static const std::array<std::string*, 20> all = {
        &freeCoins,    &play,          &photo,         &save,
        &collect,      &newStr,        &greatNewItems, &moreItems,
        &coming,       &share,         &imageSaved,    &newItemRecived,
        &allItemsSake, &dailyRewards,  &shareText,     &shareTextInstagram,
        &buy,          &privacyPolicy, &login,         &logOut,
    };
    return all;
}

void LanguageManager::reset() {
    chosenLanguage = "_en";
    languageActive = false;
    for (size_t i = 0; i < texts().size(); ++i)
        *texts()[i] = kDefaults[i];
}

void LanguageManager::RefreshTexts() {
    const std::string path = "XML/Language" + chosenLanguage;
    auto asset = boundAssets ? boundAssets->text(path) : nullptr;
    if (!asset) {
        log::warn(str("no language file '", path, "': the texts stay as they are"));
        return;
    }
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(asset->text.data(), asset->text.size());
    if (!parsed) {
        log::warn(str(path, ": ", parsed.description(), " at byte ", std::to_string(parsed.offset)));
        return;
    }
    if (!takeTexts(document.document_element())) log::warn("Error XML parssing....");
    if (chosenLanguage != "_ar") return;
    for (std::string* text : texts())
        *text = shapeArabic(*text, false, false);
}

void LanguageManager::awake() {
    reset();
    boundAssets = &engine().assets();
    object().setName("LanguageManager");
    object().markSurvivesSceneLoad();
    languageHolder = scene().find("Jezici slajder");
    if (auto* camera = object().getComponent<Camera>(); camera && camera->orthographicSize > 0)
        aspectRatio = float(engine().screen().height) / (2 * camera->orthographicSize);
    lang_freeCoins = scene().find("Free coins tekst");
    lang_freeCoins_InApp1 = firstChildOf(scene(), "InAppGet_Button1");
    lang_play = scene().find("Play");
    lang_collect = scene().find("Collect");
    lang_share = firstChildOf(scene(), "ShareButton");
    // The chooser's own name of Arabic is written in logical order, like the Arabic texts, and a
    // label draws what it is given: shape it once, before anything copies it.
    if (TextLabel* arabic = labelOf(scene().find("langName_ar")))
        arabic->setText(shapeArabic(arabic->text()));
}

void LanguageManager::onDestroy() {
    if (inScene() && boundAssets == &engine().assets()) boundAssets = nullptr;
}

void LanguageManager::start() {
    PrefStore& prefs = engine().prefs();
    chosenLanguage = prefs.hasKey(kPreferenceKey) ? prefs.getString(kPreferenceKey) : "_en";
    SceneObject* button = scene().find(chosenLanguage);
    if (!button) {
        // A code stored by another version of the game: show English rather than nothing.
        log::warn(str("no language button '", chosenLanguage, "': English instead"));
        button = scene().find("_en");
    }
    setChangeLanguage(button);
}

void LanguageManager::setChangeLanguage(SceneObject* button) {
    if (!button) return;
    SceneObject* flag = scene().find("ButtonLanguage");
    auto* shown = flag ? flag->getComponent<SpriteRenderer>() : nullptr;
    auto* chosen = button->getComponent<SpriteRenderer>();
    if (shown && chosen) shown->sprite = chosen->sprite;
    TextLabel* name = labelOf(scene().find("ImeJezikaZastava"));
    TextLabel* ownName = labelOf(scene().find("langName" + button->name()));
    if (name && ownName) name->setText(ownName->text());

    chosenLanguage = button->name();
    RefreshTexts();

    const std::shared_ptr<FontAsset> font = fontFor(chosenLanguage);
    applyFont(font);
    fillLabels();
}

std::shared_ptr<FontAsset> LanguageManager::fontFor(const std::string& code) const {
    // A substring test, as the lists are written: "_ar", "_pol" and even "_ru" pick the fallback.
    if (badLanguages.find(code) != std::string::npos) return fallBackFont;
    if (badLanguages2.find(code) != std::string::npos) return koreanFont;
    return regularFont;
}

void LanguageManager::applyFont(const std::shared_ptr<FontAsset>& font) {
    if (!font) {
        log::warn(str("no font for '", chosenLanguage, "': the labels keep theirs"));
        return;
    }
    for (SceneObject* owned : {lang_freeCoins, lang_freeCoins_InApp1, lang_play, lang_collect, lang_share})
        if (TextLabel* label = labelOf(owned)) label->setFont(font);
    // The gift card takes the font by its library path: a font cannot travel in a call by name.
    callByName(scene().find("Kartica pokloni_2"), "setFont", MethodArg{"Fonts/" + font->name});
    if (HorizontalMultyScroll* list = HorizontalMultyScroll::find(scene()))
        list->setBuyFont(font);
    else
        log::warn("no item list on \"scroll_Camera\" for the buy font");
}

void LanguageManager::fillLabels() {
    const std::pair<SceneObject*, const std::string*> labels[] = {
        {lang_freeCoins, &freeCoins}, {lang_freeCoins_InApp1, &freeCoins},
        {lang_play, &play},           {lang_collect, &collect},
        {lang_share, &share},
    };
    for (const auto& [owned, text] : labels) {
        TextLabel* label = labelOf(owned);
        if (!label) continue;
        label->setCharacterSize(kLabelStartSize);
        label->setText(*text);
        TextMeshExtensions::AdjustFontSize(*label, true, true);
    }
}

AnimationPlayer* LanguageManager::dropClips() const {
    SceneObject* holder = object().child(0);
    SceneObject* drop = holder ? holder->child(0) : nullptr;
    return drop ? drop->getComponent<AnimationPlayer>() : nullptr;
}

void LanguageManager::openLanguages() {
    if (languageActive) {
        closeLanguages();
        return;
    }
    if (AnimationPlayer* clips = dropClips()) clips->playFrom(kDropClip, 0, 1);
    languageActive = true;
}

void LanguageManager::closeLanguages() {
    if (!languageActive) return;
    if (AnimationPlayer* clips = dropClips()) clips->playFrom(kDropClip, 0.9999f, -1);
    languageActive = false;
}

void LanguageManager::lateUpdate() {
    if (!languageActive) return;
    if (Input::GetKeyUp(Key::Escape)) closeLanguages();
    onPointer();
    glide();
}

void LanguageManager::onPointer() {
    const float pointerY = Input::mousePosition.y;
    if (Input::GetMouseButtonDown(0)) {
        startMov = true;
        clickedOn = RaycastFunct(Input::mousePosition);
        if (clickedOn && clickedOn->layer() == kLanguageLayer)
            AnimateButton(clickedOn, 1);
        else
            clickedOn = nullptr;
        startY = pointerY;
    } else if (Input::GetMouseButtonUp(0)) {
        startY = 0;
        SceneObject* hit = RaycastFunct(Input::mousePosition);
        if (clickedOn) AnimateButton(clickedOn, 2);
        // A drag never selects.
        if (startMov && clickedOn && hit == clickedOn) {
            SoundManager::PlayClick();
            closeLanguages();
            engine().prefs().setString(kPreferenceKey, hit->name());
            engine().prefs().save();
            setChangeLanguage(hit);
        }
    } else if (Input::GetMouseButton(0)) {
        if (startMov && std::abs(pointerY - startY) > kDragThreshold) {
            startMov = false;
            moving = true;
            startY = pointerY;
        } else if (moving) {
            // The slider follows the finger at half its travel.
            forceY = (startY - pointerY) / (2 * aspectRatio);
            startY = pointerY;
        }
    }
}

void LanguageManager::glide() {
    if (forceY == 0 || !languageHolder) return;
    const float y = languageHolder->position().y;
    if (y - forceY > kTopEnd || y - forceY < kBottomEnd) {
        forceY = -kPushBack * (forceY > 0 ? 1.0f : -1.0f);
        moving = false;
    }
    languageHolder->translate({0, -forceY, 0}, Space::Self);
    forceY *= kGlideDecay;
}

SceneObject* LanguageManager::RaycastFunct(Vec3 point) const {
    auto* camera = object().getComponent<Camera>();
    if (!camera) return nullptr;
    const Ray ray = camera->screenPointToRay({point.x, point.y, kRayDepth});
    auto hit = raycast(scene(), ray, kRayLength, kAllLayers);
    return hit ? hit->object : nullptr;
}

void LanguageManager::AnimateButton(SceneObject* button, int onOff) {
    if (onOff == 1) {
        scaleSave = button->localScale();
        button->setLocalScale(scaleSave * kPressedScale);
    } else {
        button->setLocalScale(scaleSave);
    }
}

}  // namespace atelier
