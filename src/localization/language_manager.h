// LanguageManager: the language of the interface. It holds the current language code and the
// localized interface texts (static, so that every screen reads them when it fills its own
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
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace atelier {

class AnimationPlayer;
class SceneObject;
class TextLabel;
struct FontAsset;

class LanguageManager final : public ComponentBase<LanguageManager> {
public:
    static std::string chosenLanguage;       // "_en" until a language is switched to
    static const std::string badLanguages;   // codes drawn with the fallback font
    static const std::string badLanguages2;  // codes drawn with the Korean font
    static bool languageActive;              // the chooser is open
    // The frame in which the back key last closed the chooser. The chooser and the screen below it
    // read the same key in the same frame, in no set order: the screen takes a Back of that frame
    // as the chooser's, even once the chooser has closed.
    static inline std::uint64_t closedByBackKeyInFrame = ~std::uint64_t(0);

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
    static constexpr size_t kTextCount = 20;
    // Texts added after the twenty, read from the files by element name.
    static std::string cannotSaveReadOnly;  // told once when the saved state cannot be written...
    static std::string cannotSaveFull;      // ...because its folder is read-only, or the disk is full
    static std::string imageNotSaved;       // the toast when a picture could not be written
    static std::string itemsNotLoaded;      // the toast when the items file could not be loaded
    static std::string itemNotPutOn;        // the toast when an item's model could not be loaded
    // The put-back chip: what a change took off, then the chip's action ("Dress taken off - Put back").
    static std::string takenOffTop;
    static std::string takenOffBottoms;
    static std::string takenOffTopAndBottoms;
    static std::string takenOffDress;
    static std::string takenOffClothes;  // any other set of layers
    static std::string putBack;
    // The saved looks: the panel's title, the two questions, the toast when a look cannot be written,
    // and the toast's start before the names of the items a look left out.
    static std::string looksTitle;
    static std::string deleteLook;
    static std::string replaceLook;
    static std::string lookNotSaved;
    static std::string leftOutNotOwned;
    static std::string notOwnedYet;  // the title of a picture's items to buy
    static std::string filterAll;    // the chips above the item list...
    static std::string filterOwned;
    static std::string filterNew;
    static std::string filterOnSale;
    static std::string filterEmpty;  // ...and the list's message when a filter leaves no item

    // The interface fonts, set in the scene; none keeps each label's own font.
    std::shared_ptr<FontAsset> regularFont;   // for every language not listed below
    std::shared_ptr<FontAsset> fallBackFont;  // for the languages of `badLanguages`
    std::shared_ptr<FontAsset> koreanFont;    // for the languages of `badLanguages2`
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

    // Takes the screen pixels per world unit of the chooser's camera: on creation and after the
    // screen's size changed.
    void measureScreen();
    void openLanguages();   // opens the chooser, or closes it when it is open
    void closeLanguages();  // closes it when it is open
    // Scrolls the slider so that `button` lies wholly in the chooser's window, as far as the slider
    // goes, and stops its glide: the keys and the pad reach every language this way.
    void bringIntoView(const SceneObject& button);
    // Loads the texts of `chosenLanguage`; "_ar" texts are shaped for display afterwards (their
    // reading order stays at hand through `logicalText`).
    static void RefreshTexts();
    // The same from a language file's text; `sourceName` names it in the log lines.
    static void ReadTexts(std::string_view xml, const std::string& sourceName);

    // A text in reading order, for whatever lays text out itself: notifications, share texts,
    // the gallery, the platform's toasts, logs. The Arabic texts above are display forms; this
    // gives back the text they were shaped from (a fitted label's text included, with its rows),
    // and any other text as it is.
    static std::string logicalText(std::string_view shown);
    // A text of the chosen language composed in reading order, made ready for a label: shaped
    // when the language is Arabic. Texts are joined before shaping, so that the parts sit in the
    // language's order.
    static std::string displayText(std::string_view logical);

    // The texts in file order.
    static const std::array<std::string*, kTextCount>& texts();
    // Back to the English defaults and a closed chooser; the run's start calls it (tests run
    // several games in one process).
    static void reset();

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    void setChangeLanguage(SceneObject* button);
    AnimationPlayer* dropClips() const;  // the player of "Language ulazi"
    SceneObject* RaycastFunct(Vec3 point) const;
    void AnimateButton(SceneObject* button, int onOff);
    // The language's font and its library path, with its CJK faces in the language's shapes.
    std::shared_ptr<FontAsset> fontFor(const std::string& code, std::string& path) const;
    // The language whose shapes of Chinese ideographs a code is drawn in ("_jp": "ja"); empty
    // for codes that draw none.
    static std::string scriptLanguageOf(const std::string& code);
    void applyFont(const std::shared_ptr<FontAsset>& font, const std::string& path);
    void fillLabels();
    void onPointer();
    void glide();
};

}  // namespace atelier
