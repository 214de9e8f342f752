// MainClass: the controller of the dress-up screen, on "Main Camera"; other components reach it
// by finding that object. Its creation step loads the wallet and finds the screen's objects and
// the doll's three shared materials; its first frame lays out the screen-edge elements and starts
// the two loading routines (the items file, then the saved outfit; the body-part hiding rules).
// The outfit restore puts the saved items back one per frame and ends the start-up.
//
// Its operations live with the subsystem that owns them: loading and the restore here, putting an
// item on and taking layers off in dressing/, the clothing animation and the backgrounds in
// screen/, the camera glides in viewer/.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace atelier {

class AnimationClip;
class Material;
class KeyboardHandle;
class HorizontalMultyScroll;
class RotateGirl;
class SceneObject;
class TextLabel;
struct struct_Item;
struct OutfitSnapshot;

class MainClass final : public ComponentBase<MainClass> {
public:
    HorizontalMultyScroll* scroller = nullptr;
    RotateGirl* rotationScript = nullptr;
    SceneObject* holderTorbicaRame = nullptr;
    SceneObject* holderTorbicaRuka = nullptr;
    SceneObject* doll = nullptr;
    std::shared_ptr<AnimationClip> clip;  // the idle clip; only its name is used
    SceneObject* phoneCamera = nullptr;
    SceneObject* intro = nullptr;
    SceneObject* okvirSlika = nullptr;
    SceneObject* shareIkone = nullptr;
    SceneObject* shareIkoneInstagram = nullptr;
    SceneObject* shareIkoneWindows = nullptr;
    SceneObject* screenShotClose = nullptr;
    SceneObject* screenShotChild = nullptr;
    SceneObject* freeCoins = nullptr;
    SceneObject* slikaj = nullptr;
    SceneObject* switchCamera = nullptr;
    SceneObject* holderPhoneCamera = nullptr;
    SceneObject* holderTutorialGesture = nullptr;
    SceneObject* postText = nullptr;
    SceneObject* resetAccessories = nullptr;
    SceneObject* holderLeftMeni = nullptr;
    SceneObject* holderRightMeni = nullptr;
    std::string clickedItem;
    std::string releasedItem;
    // The object in each model slot 0 to 8; a slot never filled holds a placeholder "empty...".
    std::vector<SceneObject*> listSceneObject;
    std::vector<SceneObject*> lisCategoryButtons;  // the category buttons of the left menu, by category
    std::vector<SceneObject*> listBackgrounds;     // the backgrounds; exactly one is active
    std::vector<SceneObject*> listParticles;       // one particle emitter per layer slot
    int currentCategory = -1;
    int countScreenshot = 0;
    SceneObject* go_InAppButton = nullptr;    // the coins panel
    SceneObject* go_LeftMain = nullptr;       // the left menu holder, moved by "anim_LeftHolde"
    SceneObject* go_TrailCategory = nullptr;  // the trail that plays when a category opens
    std::shared_ptr<Material> matGlava;       // shared: a change shows on every part that uses it
    std::shared_ptr<Material> matTelo;
    std::shared_ptr<Material> matOci;
    bool isFreeToTapCategory = true;
    // True from opening a category until the player closes the list: a closed list stays closed
    // when new items are released, and the open category's button is back in the menu meanwhile.
    bool isItemListOpen = false;
    // True until the saved outfit is back on: meanwhile putting items on records nothing and moves
    // no camera.
    bool isIncialSetItem = true;
    // True while WearOutfit puts a whole outfit on: like the restore, putting items on then records
    // nothing and moves no camera, and taps on tiles wait.
    bool isApplyingOutfit = false;
    // Told after each change the player makes to the outfit, with the layer slot that changed (a tile
    // that dressed the doll, an accessory reset button); not during the restore or WearOutfit.
    std::function<void(int slot)> outfitChanged;
    // The look keys that the last WearOutfit left out: no longer in the catalogue, or not owned.
    std::vector<std::string> outfitLeftOut;
    std::shared_ptr<KeyboardHandle> keyBoard;   // the open on-screen keyboard of the post text
    std::string keyboardText = "Share photo!";  // the post text typed so far
    std::string shareType = "0";  // the share target chosen before the post text: "0", "1" or "2"
    std::string dataPathScreenshoot;

    // Loading (main_class.cpp, outfit_restore.cpp).
    Routine ReadXMLItem();
    Routine ReadXMLHideItem();
    Routine ReadTxtItemDressed();

    // Opening a category and tapping an item (dressing/selection_flow.cpp).
    void itemClecked(int ind);
    Routine UbaciKategoriju(int index);
    void ResetCategory();
    // Opens the category as a tap on its button does, also while the list of another one is open
    // and the category column is away (the keyboard's and the pad's shortcuts).
    void switchCategory(int index);
    Routine WaitForAnimation2(SceneObject* go);
    Routine WaitForAnimation(SceneObject* go);

    // Putting an item on and taking layers off (dressing/).
    Routine IzaberiItem(std::string name, int kategorija);
    // The model that IzaberiItem puts on for the item in that category, if the item has one.
    std::optional<std::string> itemModelPath(const std::string& name, int category) const;
    void DeselectOthers(const struct_Item& item);
    void SetResetDugmiciAccessories();
    void ResetAccessory(int buttonNumber);  // the reset button "DUGMICI dressup malecki_" + number
    // Puts a whole outfit on through IzaberiItem and the hiding rules, changing only the slots that
    // differ, then writes the saved outfit once (dressing/wear_outfit.cpp).
    Routine WearOutfit(OutfitSnapshot outfit);
    // Tied hair goes under a hat: shows the hair's low model while a hat is worn and its own model
    // otherwise, after anything that puts a hat on or takes it off (dressing/hair_under_hat.cpp).
    void fitHairToHat();

    // The clothing animation and the backgrounds (screen/).
    void setAllSpeed(int speedSet);
    void sinhronizedTimesAnimation();
    void ClearAllBackgrpunds();
    void takeIdleWrap(SceneObject* worn);

    // The free-coins offer, after an internet check, and the rewarded video (rewards/).
    void GetInApp_Jar();
    void PlayVideoV4VC();

    // The ads banner: true shows it, false hides it (bridge/tellmaro_cms.cpp).
    void SetActiveAdMobBaner(bool flag);

    // The per-frame input loop and its buttons (screen/main_input_loop.cpp).
    std::string RaycastFunction(Vec3 screenPoint) const;
    void showInApp(bool show);
    Routine FreeCoinsAnimacijaLoop();

    // Photo mode (photo/): the capture after the flash, the framed picture with saving and
    // sharing, leaving photo mode, and the post text that goes with a shared picture.
    Routine ScreenshotEncode();
    void SaveToGallery();
    void ShareTo(std::string function);  // "ShareToFacebook", "ShareToTwitter", "ShareToInstagram"
    Routine CloseOkvirSlike();
    void CloseGallery();
    int getPixelStartOfObject(const std::string& name);
    int getPixelWidthOfObject(const std::string& name);
    void ShowPostText();
    void ShowTastature();
    void PostaviText();
    // `text` broken into lines no wider than `bound` (a half-width in world units) on `texmesh`.
    std::string WrapKeyboardText(const std::string& text, TextLabel& texmesh, float bound);

    // The camera glides (viewer/).
    void ZoomGirlIn(int indexL);
    void ZoomGirlOut();

    // Puts the screen-edge elements at the edges of the main camera's view: on the first frame and
    // again whenever the screen's size changes.
    void placeScreenEdges();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    void findSceneObjects();
    void takeDollMaterials();
    void prepareScreen();
    void onRestoreFinished();
    void pollKeyboard();
    void onBackKey();
    void backToIntro();
    bool introShows() const;
    bool framedPictureShows() const;
    void dispatchRelease();
    void shareByType();
    void closePostText();
    void restoreAfterCapture();
    void releaseFramedPicture();
    void pictureNotSaved();
    void closeKeyboard();
    void openCategory(const std::string& argument);
    void startCategory(int index);
    void closeCategory();
    void enterPhotoMode();
    void showGestureHintForPointer();
    void chooseBackground(int index);
    void markChange(int slot);
    void placeBag(SceneObject& bag, const struct_Item& item, const std::shared_ptr<class Texture>& texture);
    void placeGarment(SceneObject& garment, const struct_Item& item,
                      const std::shared_ptr<class Texture>& texture);
    void finishDollMaterial(int slot, const struct_Item& item);
    // The model that shows for `item` now: a tied hair style's low model while a hat is worn.
    std::string shownModel(const struct_Item& item);

    // The hiding rules' loading; the outfit restore waits for it, so that the restored clothes and
    // the two garments the doll wears in the scene are handled by rules that are already known.
    RoutineHandle hidingRules_;
    std::uint64_t clickSubscription_ = 0;  // itemClecked on the item list's OnClicked
};

// The dress-up controller of the running scene, or none.
MainClass* findMainClass(const class Scene& scene);

}  // namespace atelier
