// LanguageManager: the language of the interface. It holds the current language code and the
// twenty localized interface texts (static, so that every screen reads them when it fills its own
// labels), loads a language's texts from its file "XML/Language" + code in the asset library,
// gives the labels it owns the language's font and fits them into their boxes, and runs the
// language chooser: a slider of language buttons (on layer 11, each named by its code) that drops
// in from the intro screen, follows the finger with a decaying glide, and switches the language
// on a tap. The choice is stored under "choosenLanguage".
//
// The component sits on the chooser's orthographic camera object, which it renames
// "LanguageManager" and keeps across scene loads; the first child of its first child plays the
// clip "Language ulazi" that drops the slider in.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace atelier {

class AnimationPlayer;
class AssetLibrary;
class SceneObject;
class TextLabel;
struct FontAsset;

class LanguageManager final : public ComponentBase<LanguageManager> {
public:
    static std::string chosenLanguage;       // "_en" until a language is switched to
    static const std::string badLanguages;   // codes drawn with the fallback font
    static const std::string badLanguages2;  // codes drawn with the Korean font
    static bool languageActive;              // the chooser is open

    // The texts, in the order of the language file.
    static std::string freeCoins;
    static std::string play;
    static std::string photo;  // read and kept, shown nowhere
    static std::string save;   // read and kept, shown nowhere
    static std::string collect;
    static std::string newStr;
    static std::string greatNewItems;
    static std::string moreItems;
    static std::string coming;
    static std::string share;
    static std::string imageSaved;
    static std::string newItemRecived;
    static std::string allItemsSake;
    static std::string dailyRewards;
    static std::string shareText;
    static std::string shareTextInstagram;
    static std::string buy;
    static std::string privacyPolicy;  // read and kept, shown nowhere
    static std::string login;
    static std::string logOut;
    // Shown as a toast when the items file cannot be loaded; read by its element name after the
    // twenty, English when a language file lacks it.
    static std::string itemsNotLoaded;

    std::shared_ptr<FontAsset> regularFont;
    std::shared_ptr<FontAsset> fallBackFont;
    std::shared_ptr<FontAsset> koreanFont;
    SceneObject* lang_freeCoins = nullptr;
    SceneObject* lang_freeCoins_InApp1 = nullptr;
    SceneObject* lang_play = nullptr;
    SceneObject* lang_collect = nullptr;
    SceneObject* lang_share = nullptr;
    bool startMov = false;  // a press on the chooser that has not become a drag
    bool moving = false;    // the slider is being dragged
    SceneObject* clickedOn = nullptr;
    SceneObject* languageHolder = nullptr;  // "Jezici slajder"
    Vec3 scaleSave{1};
    float startY = 0;       // last pointer height, pixels
    float forceY = 0;       // slider velocity, world units a frame
    float aspectRatio = 1;  // screen pixels per world unit of the chooser's camera

    void openLanguages();   // opens the chooser, or closes it when it is open
    void closeLanguages();  // closes it when it is open
    // Loads the texts of `chosenLanguage`; "_ar" texts are shaped for display afterwards.
    static void RefreshTexts();

    // The twenty texts in file order.
    static const std::array<std::string*, 20>& texts();
    // Back to the English defaults and a closed chooser (tests run several games in one process).
    static void reset();

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    // The library RefreshTexts reads from: the one of the scene that runs the chooser.
    static void bindLibrary(AssetLibrary* library);
    static AssetLibrary* library_;

    void setChangeLanguage(SceneObject* button);
    AnimationPlayer* dropClips() const;  // the player of "Language ulazi"
    SceneObject* RaycastFunct(Vec3 point) const;
    void AnimateButton(SceneObject* button, int onOff);
    std::shared_ptr<FontAsset> fontFor(const std::string& code) const;
    void applyFont(const std::shared_ptr<FontAsset>& font);
    void fillLabels();
    void onPointer();
    void glide();
};

}  // namespace atelier
