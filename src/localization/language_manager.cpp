#include "localization/language_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/font_asset.h"
#include "engine/scene/physics.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game_services/input.h"
#include "game_services/named_calls.h"
#include "game_services/sound_manager.h"
#include "localization/display_text.h"
#include "localization/text_mesh_extensions.h"

namespace atelier {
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

TextLabel* labelOf(SceneObject* object) {
    return componentOf<TextLabel>(object);
}

SceneObject* firstChildOf(Scene& scene, const char* name) {
    SceneObject* parent = scene.find(name);
    return parent ? parent->child(0) : nullptr;
}

}  // namespace

void LanguageManager::measureScreen() {
    if (auto* camera = object().getComponent<Camera>(); camera && camera->orthographicSize > 0)
        aspectRatio = float(engine().screen().height) / (2 * camera->orthographicSize);
}

void LanguageManager::awake() {
    object().setName("LanguageManager");
    object().markSurvivesSceneLoad();
    languageHolder = scene().find("Jezici slajder");
    measureScreen();
    lang_freeCoins = scene().find("Free coins tekst");
    lang_freeCoins_InApp1 = firstChildOf(scene(), "InAppGet_Button1");
    lang_play = scene().find("Play");
    lang_collect = scene().find("Collect");
    lang_share = firstChildOf(scene(), "ShareButton");
    // The chooser's own name of Arabic is written in logical order, like the Arabic texts, and a
    // label draws what it is given: shape it once, before anything copies it.
    if (TextLabel* arabic = labelOf(scene().find("langName_ar")))
        arabic->setText(DisplayText::shape(arabic->text()));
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
    auto* shown = componentOf<SpriteRenderer>(flag);
    auto* chosen = button->getComponent<SpriteRenderer>();
    if (shown && chosen) shown->sprite = chosen->sprite;
    TextLabel* name = labelOf(scene().find("ImeJezikaZastava"));
    TextLabel* ownName = labelOf(scene().find("langName" + button->name()));
    if (name && ownName) name->setText(ownName->text());

    chosenLanguage = button->name();
    RefreshTexts();

    std::string fontPath;
    const std::shared_ptr<FontAsset> font = fontFor(chosenLanguage, fontPath);
    applyFont(font, fontPath);
    fillLabels();
}

std::string LanguageManager::scriptLanguageOf(const std::string& code) {
    // Chinese ideographs are drawn in a different shape in each of these.
    static const std::pair<const char*, const char*> kLanguages[] = {
        {"_jp", "ja"}, {"_kor", "ko"}, {"_zh", "zh-cn"}, {"_zht", "zh-tw"}, {"_tw", "zh-tw"},
    };
    for (const auto& [game, language] : kLanguages)
        if (code == game) return language;
    return {};
}

std::shared_ptr<FontAsset> LanguageManager::fontFor(const std::string& code, std::string& path) const {
    // A substring test, as the lists are written: "_ar", "_pol" and even "_ru" pick the fallback.
    std::shared_ptr<FontAsset> font = regularFont;
    if (badLanguages.find(code) != std::string::npos)
        font = fallBackFont;
    else if (badLanguages2.find(code) != std::string::npos)
        font = koreanFont;
    if (!font) return font;
    // The font's CJK faces in the shapes of the language (a Japanese text in the Japanese face).
    path = "Fonts/" + font->name;
    const std::string language = scriptLanguageOf(code);
    if (language.empty()) return font;
    path += "@" + language;
    std::shared_ptr<FontAsset> regional = engine().assets().font(path);
    if (regional) return regional;
    path = "Fonts/" + font->name;
    return font;
}

void LanguageManager::applyFont(const std::shared_ptr<FontAsset>& font, const std::string& path) {
    if (!font) {
        log::warn(str("no font for '", chosenLanguage, "': the labels keep theirs"));
        return;
    }
    for (SceneObject* owned : {lang_freeCoins, lang_freeCoins_InApp1, lang_play, lang_collect, lang_share})
        if (TextLabel* label = labelOf(owned)) label->setFont(font);
    // The gift card, the item list and its filter chips take the font by its library path: a font cannot
    // travel in a call by name. The tiles' BUY labels take the text `buy` along with it.
    callByName(scene().find("Kartica pokloni_2"), "setFont", MethodArg{path});
    callByName(scene().find("scroll_Camera"), "setBuyFont", MethodArg{path});
    callByName(scene().find("Item filter"), "setFont", MethodArg{path});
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
    return componentOf<AnimationPlayer>(drop);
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
    if (Input::GetKeyUp(Key::Escape)) {
        closeLanguages();
        closedByBackKeyInFrame = engine().frameCount();
    }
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

void LanguageManager::bringIntoView(const SceneObject& button) {
    auto* camera = object().getComponent<Camera>();
    auto* collider = button.getComponent<BoxCollider>();
    if (!camera || !collider || !languageHolder) return;
    const Bounds box = collider->bounds();
    const float middle = object().position().y;
    const float top = middle + camera->orthographicSize;
    const float bottom = middle - camera->orthographicSize;
    float shift = 0;
    if (box.max().y > top)
        shift = top - box.max().y;
    else if (box.min().y < bottom)
        shift = bottom - box.min().y;
    if (shift == 0) return;
    Vec3 at = languageHolder->position();
    at.y = std::clamp(at.y + shift, kBottomEnd, kTopEnd);
    languageHolder->setPosition(at);
    forceY = 0;
    moving = false;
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
    // The camera draws a column of the screen; past its edges the buttons are out of sight, and
    // a ray there would still find the ones that reach beyond the column.
    const Vec4 column = camera->pixelRect();
    if (point.x < column.x || point.x >= column.x + column.z || point.y < column.y ||
        point.y >= column.y + column.w)
        return nullptr;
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
