// The dress-up screen's input loop: every button is a scene object with a collider. A press
// remembers the name under the pointer; the release dispatches by the part of that name before its
// first "_" (or the whole name). The back key walks from the topmost open panel down to the intro.
#include <cstdio>
#include <optional>
#include <string_view>

#include "bridge/system_messaging.h"
#include "browser/horizontal_multy_scroll.h"
#include "catalogue/main_class.h"
#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/keyboard.h"
#include "engine/scene/physics.h"
#include "engine/scene/platform.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game_services/input.h"
#include "game_services/named_calls.h"
#include "game_services/panel_clips.h"
#include "game_services/sound_manager.h"
#include "localization/language_manager.h"
#include "screen/look_offer.h"
#include "screen/looks_panel.h"
#include "screen/wardrobe.h"

namespace atelier {
namespace {

// Every layer but the doll's garments (4) and the item list's tiles (8), which have their own casts.
constexpr int kButtonLayers = ~(1 << 4 | 1 << 8);
// The farthest a button may lie from the camera along the pointer's ray; nothing beyond it is hit.
constexpr float kRayLength = 500;
// Both panels are judged by local height, strictly below the limit: at y = -3.0 the panel counts
// as open, at exactly -2.9 it does not.
constexpr float kOpenBelow = -2.9f;       // the coins panel and the gift card
constexpr float kRewardOpenBelow = 0.2f;  // the daily reward panel
constexpr const char* kMouseGestureHint = "Gestures mouse";

// A panel that was not found (null) counts as closed, so callers can pass the result of a lookup
// straight in.
bool openBelow(SceneObject* panel, float threshold) {
    return panel && panel->localPosition().y < threshold;
}

// A scale as "(1.0, 1.0, 1.0)", one decimal per axis.
std::string scaleText(const SceneObject* object) {
    const Vec3 scale = object->localScale();
    char text[96];
    // snprintf cuts a text that would not fit in the buffer instead of writing past its end.
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", double(scale.x), double(scale.y), double(scale.z));
    return text;
}

struct ButtonName {
    std::string first;   // before the first "_"
    std::string second;  // between the first and the second "_"
};

// "InAppGet_Button1" gives "InAppGet" and "Button1". "Plane016" has no "_", so it is all first
// part and the second stays empty. A third part, if there is one, is dropped.
ButtonName splitName(const std::string& name) {
    const auto parts = split(name, "_");
    return {parts.empty() ? std::string() : parts[0], parts.size() > 1 ? parts[1] : std::string()};
}

// What a row's action knows of the release.
struct Release {
    std::string second;  // the pressed name's second part
    // Compared by name, so two objects with one name count as the same. It is also true when press
    // and release both hit nothing, which does no harm because no row has an empty name.
    bool same;           // released over the object it was pressed on
};

// A row of the release dispatch: the pressed name's first part or the whole name, where the
// release must end for the row to act, and the action.
enum class Match { First, Whole };
// Same lets the player slide off a button to cancel it. Anywhere runs the action wherever the
// pointer is let go, and the action may still look at Release::same for part of its work.
enum class Over { Same, Anywhere };

// The action is a plain function pointer, which is why the lambdas in the table capture nothing
// and get the MainClass passed in. That is also what lets the table be constexpr.
struct ButtonRow {
    Match match;
    std::string_view name;
    Over over;
    void (*action)(MainClass&, const Release&);
};

// The search includes inactive objects, so the panel is found even while its object is switched
// off.
LooksPanel* looksPanel(const MainClass& main) {
    return componentOf<LooksPanel>(main.scene().findIncludingInactive("Looks panel"));
}

// The looks panel's buttons that name a place ("Look_3").
void withLookPlace(MainClass& main, const std::string& argument, void (*action)(LooksPanel&, int)) {
    // A second part that is not a number, or a missing panel, makes the tap do nothing. The
    // place's range is not checked here: any number that parses is handed on to the panel.
    LooksPanel* panel = looksPanel(main);
    if (auto place = parseInt(argument); panel && place) action(*panel, *place);
}

// The outfit's undo, redo, put-back and dice buttons belong to the Wardrobe on "Wardrobe".
void withWardrobe(MainClass& main, void (*action)(Wardrobe&)) {
    if (auto* wardrobe = componentOf<Wardrobe>(main.scene().find("Wardrobe"))) action(*wardrobe);
}

}  // namespace

// Gives the name of the button under the pointer, or an empty string when there is none. While the
// intro's camera is active the answer is empty for every point, so the dress-up buttons behind the
// intro take no press.
std::string MainClass::RaycastFunction(Vec3 screenPoint) const {
    SceneObject* introCamera = intro ? intro->findChild("Camera intro") : nullptr;
    if (introCamera && introCamera->activeSelf()) return {};
    Camera* camera = object().getComponent<Camera>();
    if (!camera) return {};
    auto hit = raycast(scene(), camera->screenPointToRay(screenPoint), kRayLength, kButtonLayers);
    return hit ? hit->object->name() : std::string{};
}

// The keyboard is polled first, so a keyboard that finished in this frame is already gone when
// onBackKey looks for something to close. A press only records a name and ends the frame's work;
// the dispatch runs on the release and uses the name recorded then.
void MainClass::lateUpdate() {
    pollKeyboard();
    if (Input::GetKeyUp(Key::Escape)) onBackKey();
    if (Input::GetMouseButtonDown(0)) {
        clickedItem = RaycastFunction(Input::mousePosition);
        return;
    }
    if (Input::GetMouseButtonUp(0)) {
        releasedItem = RaycastFunction(Input::mousePosition);
        log::debug(str("pressed: ", clickedItem, ", released: ", releasedItem));
        dispatchRelease();
    }
}

// Copies the on-screen keyboard's text while it is typed and shares once the keyboard reports it
// is done. The text is compared before the done check, so an edit that arrives in the keyboard's
// last frame still reaches keyboardText.
void MainClass::pollKeyboard() {
    if (!keyBoard) return;
    if (keyBoard->text() != keyboardText) {
        keyboardText = keyBoard->text();
        // keyboardText is stored before the call is scheduled, so the call finds the new text.
        // Later frames with the same text schedule nothing.
        invoke("PostaviText", 0.001);
    }
    if (!keyBoard->done()) return;
    log::debug("keyBoard.done");
    // Dropping the keyboard makes the next frame return at the top, so one finished text is shared
    // once.
    keyBoard.reset();
    closePostText();
    shareByType();
}

// Closes the on-screen keyboard, if open, and the post text with it.
void MainClass::closeKeyboard() {
    // Unlike the done path in pollKeyboard, this shares nothing: it is how the player backs out.
    // It may be called with no keyboard open and then just closes the post text.
    if (keyBoard) keyBoard->close();
    keyBoard.reset();
    closePostText();
}

// "Share ikone_0" sets the type and shares later through here, from "ShareButton" or a finished
// keyboard, while "Share ikone_1" and "Share ikone_2" call ShareTo at once. A type other than "0",
// "1" or "2" shares nothing.
void MainClass::shareByType() {
    if (shareType == "0")
        ShareTo("ShareToFacebook");
    else if (shareType == "1")
        ShareTo("ShareToTwitter");
    else if (shareType == "2")
        ShareTo("ShareToInstagram");
}

// The frame and its icons stay active after they close, moved away by their clips: the picture
// shows while the frame's clip last played forward, so a second Back goes on to leave photo mode.
bool MainClass::framedPictureShows() const {
    // The first icon stands for the whole row: if it is missing, inactive or not drawn, no framed
    // picture shows.
    SceneObject* firstShareIcon = shareIkone ? shareIkone->child(0) : nullptr;
    if (!firstShareIcon || !firstShareIcon->activeInHierarchy() || !rendererEnabled(firstShareIcon))
        return false;
    auto* frame = playerOf(okvirSlika);
    AnimationState* arrival = frame ? frame->state("Fotka dolazi") : nullptr;
    // Without a player or the clip's state there is no direction to read, and the icon test alone
    // decides. After a backward play the speed is negative and the answer is false.
    return !arrival || arrival->speed > 0;
}

// The same test RaycastFunction makes: the intro is up exactly while its camera is active.
bool MainClass::introShows() const {
    SceneObject* introCamera = intro ? intro->findChild("Camera intro") : nullptr;
    return introCamera && introCamera->activeSelf();
}

// Shared by the "Back" button and the last step of the back key. Once the intro's camera is
// active, RaycastFunction finds no buttons and the next back key takes the intro branch of
// onBackKey.
void MainClass::backToIntro() {
    Parser::ShowAd("BackButton");
    SceneObject* introCamera = intro ? intro->findChild("Camera intro") : nullptr;
    if (introCamera) introCamera->setActive(true);
    SceneObject* mask = scene().findIncludingInactive("intro maska");
    if (auto* animator = componentOf<Animator>(mask)) animator->setInteger("Start", 2);
}

// The order of the tests is the order of closing: each key press closes the first thing found open
// and leaves the rest for the next press. A new panel belongs above whatever it covers, or Back
// would close the thing underneath first.
void MainClass::onBackKey() {
    if (introShows()) {
        // The language chooser may have closed on this very key press, earlier in the frame, and
        // then languageActive is already false. The frame number it left keeps the same press from
        // also asking for the "Exit" ad.
        const bool chooserTookIt = LanguageManager::languageActive ||
                                   LanguageManager::closedByBackKeyInFrame == engine().frameCount();
        if (!chooserTookIt) Parser::ShowAd("Exit");
        return;
    }
    SceneObject* reward = scene().find("Claim money_2");
    SceneObject* gift = scene().find("Kartica pokloni_2");
    for (const SceneObject* panel : {reward, gift, go_InAppButton})
        if (panel) log::debug(str(panel->name(), " localScale = ", scaleText(panel)));
    // The reward panel has its own, higher limit: at y = 0 it counts as open, where the gift card
    // would count as closed.
    if (openBelow(reward, kRewardOpenBelow)) {
        callByName(reward, "GetDailyRewards");
    } else if (openBelow(gift, kOpenBelow)) {
        callByName(gift, "ClosePokloni");
    } else if (openBelow(go_InAppButton, kOpenBelow)) {
        showInApp(false);
    } else if (auto* offer = componentOf<LookOffer>(scene().findIncludingInactive("Look offer"));
               offer && offer->isOpen()) {
        offer->Skip();
    } else if (LooksPanel* looks = looksPanel(*this); looks && looks->isOpen()) {
        // While a question is up, Back answers it with "no" and the panel stays; a second Back
        // closes the panel.
        if (looks->asks()) {
            looks->Confirm(false);
        } else {
            looks->Close();
        }
    } else if (Wardrobe* wardrobe = componentOf<Wardrobe>(scene().find("Wardrobe"));
               wardrobe && wardrobe->locksShow()) {
        // The branch is taken only while the locks show, so this toggle hides them.
        wardrobe->ToggleLocks();
    } else if (keyBoard) {
        // Tested before the post text because closeKeyboard closes both in one press.
        closeKeyboard();
    } else if (postText && postText->activeSelf()) {
        closePostText();
    } else if (framedPictureShows()) {
        startRoutine("CloseOkvirSlike", CloseOkvirSlike());
    } else if (rendererEnabled(screenShotClose)) {
        // enterPhotoMode turns this renderer on, so here it serves as the sign that photo mode is
        // on.
        CloseGallery();
    } else {
        backToIntro();
    }
}

// One clip serves both ways: opening plays it from its start at speed 1, closing from its end at
// speed -1. Only opening makes a sound.
void MainClass::showInApp(bool show) {
    if (show) {
        SoundManager::PlayPopout();
        playFrom(go_InAppButton, "Inapp izlazi", 0, 1);
    } else {
        playFrom(go_InAppButton, "Inapp izlazi", 1, -1);
    }
}

// Slides the category column away and arms the closer before it looks at the argument.
// isFreeToTapCategory and the number guard only the start of the category itself, so the steps
// above them run in any case.
void MainClass::openCategory(const std::string& argument) {
    playFrom(go_LeftMain, "anim_LeftHolde", 0, 1);
    if (SceneObject* closer = scene().findIncludingInactive("Plane005")) {
        setRendererEnabled(closer, true);
        // "Plane005" is also the name of the row that calls closeCategory. Its collider is on only
        // between opening and closing, so that the plane catches taps just while there is a list
        // to close.
        if (auto* collider = closer->getComponent<BoxCollider>()) collider->setEnabled(true);
        if (auto* player = playerOf(closer)) player->play();
    }
    Parser::ShowAd("Click");
    ZoomGirlOut();
    // The screenshot button's panel is away while a category is open; closeCategory brings it
    // back.
    if (screenShotChild && screenShotChild->parent()) screenShotChild->parent()->setActive(false);
    if (!isFreeToTapCategory) return;
    const std::optional<int> index = parseInt(argument);
    if (!index) return;
    startCategory(*index);
}

// The part that opening and switching share, run once the caller has checked that a category may
// be tapped. Category 4 also brings in the buttons that reset accessories.
void MainClass::startCategory(int index) {
    SoundManager::PlayCategory();
    startRoutine("UbaciKategoriju", UbaciKategoriju(index));
    if (index == 4 && resetAccessories) {
        resetAccessories->setActive(true);
        playFrom(resetAccessories, "Reset idugmici izlaze", 0, 1);
    }
}

// With the list open the category column is away: the switch changes only the list.
void MainClass::switchCategory(int index) {
    // With the list closed this is an ordinary opening. The index goes as text because
    // openCategory takes the second part of a button's name: 3 becomes "3" and is parsed back.
    if (!isItemListOpen) return openCategory(std::to_string(index));
    // Choosing the category that is already open would only load it again, so it is ignored.
    if (!isFreeToTapCategory || index == currentCategory) return;
    if (index < 0 || index >= int(lisCategoryButtons.size())) return;
    Parser::ShowAd("Click");
    ZoomGirlOut();
    startCategory(index);
}

// Undoes openCategory by playing its clips backward from at or near their end. currentCategory is
// only read here, so it still names the category that was open last.
void MainClass::closeCategory() {
    playFrom(go_LeftMain, "anim_LeftHolde", 0.99f, -1);
    if (currentCategory == 4) playFrom(resetAccessories, "Reset idugmici izlaze", 0.99999f, -1);
    if (SceneObject* closer = scene().findIncludingInactive("Plane005")) {
        setRendererEnabled(closer, false);
        if (auto* collider = closer->getComponent<BoxCollider>()) collider->setEnabled(false);
    }
    // -1 means that no category was chosen yet, and then there is no list to slide away.
    if (currentCategory != -1 && scroller) playFrom(scroller->go_scrollHolder, "anim_scrollHolder", 1, -1);
    // The open category's button comes back, so that the closed category can be opened again.
    if (isItemListOpen && currentCategory >= 0 && currentCategory < int(lisCategoryButtons.size()))
        playFrom(lisCategoryButtons[size_t(currentCategory)], "dugme pretisnuto nestalo", 1, -1);
    // Cleared only after the test above has read it; cleared earlier, the category's button would
    // not come back.
    isItemListOpen = false;
    if (screenShotChild && screenShotChild->parent()) screenShotChild->parent()->setActive(true);
}

// Turns the dress-up screen into the photo screen: the phone's thumbnail comes up, multi-touch
// goes on for the gestures, and the screenshot button changes its name and so its role.
void MainClass::enterPhotoMode() {
    callByName(phoneCamera, "ShowThumb");
    engine().platform().prepareScreenCapture();
    MyPlayer::isInPhotoMode = true;
    Input::multiTouchEnabled = true;
    // This renderer is more than the look of the button: onBackKey reads it to decide whether Back
    // should leave photo mode.
    setRendererEnabled(screenShotClose, true);
    SoundManager::PlayPopout();
    if (screenShotChild) {
        setRendererEnabled(screenShotChild, false);
        // The panel's clips find the button by its name, so they start before it takes the other.
        if (SceneObject* parent = screenShotChild->parent()) {
            playFrom(parent, "anim_screenShotRight", 0, 1);
            // Queued, so it waits for the parent's clip started above to finish instead of cutting
            // it off.
            queueForward(parent, "Foto mode");
        }
        // The name is the dispatch key: from the next press on, this button matches the
        // "ScreenShotPlay" row and calls CloseGallery instead of entering photo mode again.
        screenShotChild->setName("ScreenShotPlay");
        if (auto* player = playerOf(screenShotChild)) {
            player->play("slikaj dugme kad je stisnuto");
            player->stop("slikaj dugme lebdi");
        }
    }
    playFrom(go_LeftMain, "anim_LeftHolde", 0, 1);
    // The form is chosen before the clip below starts, so the hint arrives already showing the
    // right one.
    showGestureHintForPointer();
    playFrom(holderTutorialGesture, "Izlazi Gestures za slikanje", 0, 1);
    if (resetAccessories) resetAccessories->setActive(false);
}

// The hint shows the photo gestures as the player makes them: fingers on a touch screen, the mouse
// (its child) on the desktop.
void MainClass::showGestureHintForPointer() {
    if (!holderTutorialGesture || !engine().platform().pointsWithMouse()) return;
    SceneObject* mouseForm = holderTutorialGesture->findChild(kMouseGestureHint);
    if (!mouseForm) {
        log::warn(str("the gesture hint keeps its touch form: no child '", kMouseGestureHint, "'"));
        return;
    }
    // Only the holder's renderer goes off. The holder itself stays active, so enterPhotoMode can
    // still play the arrival clip on it. If the mouse form is missing, the function has returned
    // above and the touch form stays visible.
    setRendererEnabled(holderTutorialGesture, false);
    setRendererEnabled(mouseForm, true);
}

// The clearing comes first, or it would take the new background away again. An index outside the
// list, or an empty slot in it, turns nothing on after the clearing. The three buttons count
// backward: "Pozadina dugme1" chooses 2, "Pozadina dugme003" chooses 0.
void MainClass::chooseBackground(int index) {
    SoundManager::PlayClick();
    ClearAllBackgrpunds();
    if (index >= 0 && index < int(listBackgrounds.size()) && listBackgrounds[size_t(index)])
        listBackgrounds[size_t(index)]->setActive(true);
    callByName(phoneCamera, "ResizeMinThumb");
}

// Names are compared in full, not by prefix, so "Look", "Looks" and "LookSave" are separate rows.
// "LookSave_3" splits into "LookSave" and "3" and ends in TapSave(3). Rows that match the whole
// name are for buttons whose first part is shared, such as "Share ikone_0" to "Share ikone_3",
// each with its own action.
void MainClass::dispatchRelease() {
    using M = MainClass;
    using R = const Release&;
    // The first row whose name matches takes the release; a row that wants the release over the
    // pressed object does nothing when it ends elsewhere.
    static constexpr ButtonRow kRows[] = {
        {Match::First, "Category", Over::Same, [](M& m, R r) { m.openCategory(r.second); }},
        {Match::First, "Plane005", Over::Anywhere, [](M& m, R) { m.closeCategory(); }},
        {Match::First, "DUGMICI dressup malecki", Over::Anywhere,
         [](M& m, R r) {
             if (auto number = parseInt(r.second)) m.ResetAccessory(*number);
         }},
        {Match::First, "InApp", Over::Anywhere,
         [](M& m, R r) {
             // The zoom goes back wherever the release ends; only opening the panel needs the
             // release on the button.
             m.ZoomGirlOut();
             if (r.same) m.showInApp(true);
         }},
        {Match::First, "InAppGet", Over::Anywhere,
         [](M& m, R r) {
             SoundManager::PlayClick();
             m.ZoomGirlOut();
             if (r.same) m.showInApp(false);
             if (r.second == "Button1")
                 m.startRoutine(
                     SystemMessaging::CheckForInternetConnection([main = &m] { main->PlayVideoV4VC(); }));
         }},
        {Match::First, "Free coins dugme", Over::Anywhere, [](M&, R) { SoundManager::PlayClick(); }},
        {Match::First, "Claim money", Over::Anywhere,
         [](M& m, R) { callByName(m.scene().find("Claim money_2"), "GetDailyRewards"); }},
        {Match::First, "Kartica pokloni", Over::Anywhere,
         [](M& m, R) {
             // The release may end anywhere, so the intro can have come up since the press; the
             // card is then left alone.
             if (!m.introShows()) callByName(m.scene().find("Kartica pokloni_2"), "ClosePokloni");
         }},
        {Match::First, "Plane016", Over::Anywhere,
         [](M& m, R r) {
             m.ZoomGirlOut();
             if (r.same) m.showInApp(false);
         }},
        {Match::First, "Pozadina dugme1", Over::Same, [](M& m, R) { m.chooseBackground(2); }},
        {Match::First, "Pozadina dugme002", Over::Same, [](M& m, R) { m.chooseBackground(1); }},
        {Match::First, "Pozadina dugme003", Over::Same, [](M& m, R) { m.chooseBackground(0); }},
        {Match::First, "CameraPlay", Over::Same,
         [](M& m, R) {
             SoundManager::PlayClick();
             callByName(m.phoneCamera, "ResizeMaxThumb");
         }},
        {Match::First, "ScreenShot", Over::Anywhere,
         [](M& m, R r) {
             m.ZoomGirlOut();
             if (r.same) m.enterPhotoMode();
         }},
        {Match::First, "ScreenShotClose", Over::Same, [](M& m, R) { m.CloseGallery(); }},
        {Match::First, "ScreenShotPlay", Over::Same, [](M& m, R) { m.CloseGallery(); }},
        {Match::Whole, "Interfejs splash ekran_3", Over::Same,
         [](M& m, R) {
             // Without the phone's picture on screen there is nothing to photograph, so neither
             // shutter nor flash runs.
             if (!rendererEnabled(m.phoneCamera)) return;
             SoundManager::PlayShutter();
             // Fills the post text with the share text in the player's language and a space to
             // type after, before the delayed call below uses it.
             m.keyboardText = str(LanguageManager::logicalText(LanguageManager::shareText), " ");
             m.invoke("PostaviText", 0.1);
             callByName(m.scene().find("Blic"), "opaliBlic");
         }},
        {Match::Whole, "Share ikone_3", Over::Same,
         [](M& m, R) {
             SoundManager::PlayClick();
             m.SaveToGallery();
         }},
        {Match::Whole, "Share ikone_0", Over::Same,
         [](M& m, R) {
             SoundManager::PlayClick();
             m.shareType = std::string(1, '0');  // not a literal: g++ 12 warns falsely on that assignment
             m.ShowPostText();
         }},
        {Match::Whole, "ShareButton", Over::Same,
         [](M& m, R) {
             // The post text closes first, then the type set by the share icon decides where the
             // post goes.
             m.closePostText();
             m.shareByType();
         }},
        {Match::Whole, "LikeFacebook", Over::Anywhere,
         [](M&, R) {
             SoundManager::PlayClick();
             log::debug("LikeFacebook");
         }},
        {Match::Whole, "GetTastature", Over::Same, [](M& m, R) { m.ShowTastature(); }},
        {Match::Whole, "Share ikone_1", Over::Same,
         [](M& m, R) {
             SoundManager::PlayClick();
             m.ShareTo("ShareToTwitter");
         }},
        {Match::Whole, "Share ikone_2", Over::Same,
         [](M& m, R) {
             SoundManager::PlayClick();
             m.ShareTo("ShareToInstagram");
         }},
        {Match::First, "ShareClose", Over::Same,
         [](M& m, R) {
             SoundManager::PlayClick();
             m.closeKeyboard();
         }},
        {Match::Whole, "OkvirSlikeClose", Over::Same,
         [](M& m, R) {
             SoundManager::PlayClick();
             m.startRoutine("CloseOkvirSlike", m.CloseOkvirSlike());
         }},
        {Match::Whole, "Interfejs splash ekran_6", Over::Same,
         [](M& m, R) {
             SoundManager::PlayClick();
             callByName(m.phoneCamera, "SwitchCamera");
         }},
        {Match::First, "Undo", Over::Same, [](M& m, R) { withWardrobe(m, [](Wardrobe& w) { w.Undo(); }); }},
        {Match::First, "Redo", Over::Same, [](M& m, R) { withWardrobe(m, [](Wardrobe& w) { w.Redo(); }); }},
        {Match::First, "PutBack", Over::Same,
         [](M& m, R) { withWardrobe(m, [](Wardrobe& w) { w.PutBack(); }); }},
        {Match::First, "Dice", Over::Same,
         [](M& m, R) { withWardrobe(m, [](Wardrobe& w) { w.Randomize(); }); }},
        {Match::First, "Locks", Over::Same,
         [](M& m, R) { withWardrobe(m, [](Wardrobe& w) { w.ToggleLocks(); }); }},
        {Match::First, "Lock", Over::Same,
         [](M& m, R r) {
             // Looked up here and not through withWardrobe, whose action takes only the Wardrobe
             // and, as a plain function pointer, could not carry the category number.
             auto* wardrobe = componentOf<Wardrobe>(m.scene().find("Wardrobe"));
             if (auto category = parseInt(r.second); wardrobe && category) wardrobe->ToggleLock(*category);
         }},
        {Match::First, "Looks", Over::Same,
         [](M& m, R) {
             if (LooksPanel* panel = looksPanel(m)) panel->Open();
         }},
        {Match::First, "LooksClose", Over::Anywhere,
         [](M& m, R) {
             if (LooksPanel* panel = looksPanel(m)) panel->Close();
         }},
        {Match::First, "Look", Over::Same,
         [](M& m, R r) { withLookPlace(m, r.second, [](LooksPanel& p, int i) { p.TapLook(i); }); }},
        {Match::First, "LookSave", Over::Same,
         [](M& m, R r) { withLookPlace(m, r.second, [](LooksPanel& p, int i) { p.TapSave(i); }); }},
        {Match::First, "LookDelete", Over::Same,
         [](M& m, R r) { withLookPlace(m, r.second, [](LooksPanel& p, int i) { p.TapDelete(i); }); }},
        {Match::First, "LookBuy", Over::Same,
         [](M& m, R r) {
             // The offer is searched among inactive objects too. The name's second part is the
             // tile to buy, and one that is not a number buys nothing.
             auto* offer = componentOf<LookOffer>(m.scene().findIncludingInactive("Look offer"));
             if (auto tile = parseInt(r.second); offer && tile) offer->Buy(*tile);
         }},
        {Match::First, "LookSkip", Over::Anywhere,
         [](M& m, R) {
             if (auto* offer = componentOf<LookOffer>(m.scene().findIncludingInactive("Look offer")))
                 offer->Skip();
         }},
        {Match::First, "LookYes", Over::Same,
         [](M& m, R) {
             if (LooksPanel* panel = looksPanel(m)) panel->Confirm(true);
         }},
        {Match::First, "LookNo", Over::Same,
         [](M& m, R) {
             if (LooksPanel* panel = looksPanel(m)) panel->Confirm(false);
         }},
        {Match::First, "Back", Over::Same,
         [](M& m, R) {
             // This button goes straight to the intro, without the back key's walk through the
             // open panels.
             SoundManager::PlayClick();
             m.backToIntro();
         }},
    };

    // The pressed object chooses the row; the released one only decides `same`. Sliding from one
    // button to another therefore never triggers the second.
    const ButtonName name = splitName(clickedItem);
    const Release release{name.second, releasedItem == clickedItem};
    for (const ButtonRow& row : kRows) {
        // Since the search ends at the first match, even when its action does not run, a second
        // row with the same name and match would never be reached.
        if ((row.match == Match::First ? name.first : clickedItem) != row.name) continue;
        if (row.over == Over::Anywhere || release.same) row.action(*this, release);
        return;
    }
}

// Plays the coin button's clip once a minute, the first time after 60 seconds. It has no end of
// its own and runs until the routine is stopped. The coins are looked up once, at the start, so an
// object created later is not picked up.
Routine MainClass::FreeCoinsAnimacijaLoop() {
    SceneObject* holder = scene().findIncludingInactive("Free coins holder");
    SceneObject* coins = holder ? holder->child(0) : nullptr;
    while (true) {
        co_await seconds(60);
        playFrom(coins, "Free coins skace", 0, 1);
    }
}

}  // namespace atelier
