/*
 * Turns outfit changes into history steps, and steps, dice rolls and saved looks back into
 * outfits. The player's changes arrive through onOutfitChanged; the Wardrobe's own go through
 * wear, whose routine records at most one step at its end. While that routine runs, busy() makes
 * the callback ignore the layer changes and the buttons drop new requests. Nothing is recorded
 * until lateUpdate has started the history on the restored outfit.
 */
#include "screen/wardrobe.h"

#include "bridge/system_messaging.h"
#include "catalogue/main_class.h"
#include "catalogue/my_player.h"
#include "dressing/random_outfit.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game_services/input.h"
#include "game_services/panel_clips.h"
#include "game_services/sound_manager.h"
#include "localization/language_manager.h"
#include "localization/text_mesh_extensions.h"
#include "screen/look_offer.h"
#include "screen/outfit_keys.h"

namespace atelier {
namespace {

constexpr int kTop = 1, kBottom = 2, kDress = 3;

// What came off, as the chip names it.
const std::string& takenOffText(const std::vector<int>& slots) {
    // A set, so order and repeats do not matter. The match is exact: a dress together with some
    // other slot gets the general text.
    const std::set<int> taken(slots.begin(), slots.end());
    if (taken == std::set<int>{kDress}) return LanguageManager::takenOffDress;
    if (taken == std::set<int>{kTop}) return LanguageManager::takenOffTop;
    if (taken == std::set<int>{kBottom}) return LanguageManager::takenOffBottoms;
    if (taken == std::set<int>{kTop, kBottom}) return LanguageManager::takenOffTopAndBottoms;
    return LanguageManager::takenOffClothes;
}

int clockSeed(const Engine& engine) {
    const std::int64_t millis = engine.now().localMillis();
    // Folds the high half into the low one. The last bit is forced on because a seed of 0 means
    // "take one from the clock"; folded values 6 and 7 both give 7.
    return int(std::uint32_t(millis ^ (millis >> 32)) | 1u);
}

// The item's own name where the catalogue knows the key, else the key itself.
std::string itemName(const std::string& key) {
    // The first item with the key wins.
    for (const Category& category : Parser::listFullCategories)
        for (const auto& item : category.listItems)
            if (lookKey(*item) == key) return item->name;
    return key;
}

}  // namespace

void Wardrobe::start() {
    main_ = findMainClass(scene());
    if (!main_) {
        log::warn("Wardrobe: no MainClass on \"Main Camera\"; undo and the dice stay off");
        return;
    }
    // The callback holds a bare `this`, so onDestroy has to clear it.
    main_->outfitChanged = [this](int slot) { onOutfitChanged(slot); };
    chip_ = scene().findIncludingInactive("PutBack");
    locks_ = scene().findIncludingInactive("Lock row");
    if (locks_) locks_->setActive(false);
    Reseed(seed != 0 ? seed : clockSeed(engine()));
}

void Wardrobe::onDestroy() {
    if (main_) main_->outfitChanged = nullptr;
}

// Setting the same value again restarts the same sequence of rolls.
void Wardrobe::Reseed(int value) {
    seed = value;
    dice_.seed(std::uint32_t(value));
}

void Wardrobe::lateUpdate() {
    if (!main_) return;
    // A picture dropped onto the window; the last one dropped wins.
    for (const std::string& file : Input::droppedFiles)
        pendingLook_ = std::filesystem::path(file);
    // Dropped files are taken above this return, so a picture dropped during the restore waits in
    // pendingLook_.
    if (main_->isIncialSetItem) return;
    // The outfit the restore put on is where undo stops.
    if (!history_.started()) history_.start(captureOutfit(*main_));
    // Photo mode's pictures show the doll, not the chip.
    if (chipShows() && (engine().time() >= chipUntil_ || MyPlayer::isInPhotoMode)) hideChip();
    showRowOutsidePhotoMode();
    openPendingLook();
    // This holds back only the keys; the chip, the row and a pending look are handled whether or
    // not the intro shows.
    if (!interfaceShows()) return;
    switch (outfitKeyThisFrame()) {
        case OutfitKey::Undo:
            if (buttonTakesTaps("Undo")) Undo();
            break;
        case OutfitKey::Redo:
            if (buttonTakesTaps("Redo")) Redo();
            break;
        case OutfitKey::None:
            break;
    }
}

// The dress-up screen takes input: the intro does not cover it.
void Wardrobe::showRowOutsidePhotoMode() {
    const bool show = !MyPlayer::isInPhotoMode;
    // The buttons are touched only when photo mode begins or ends. The loop skips the locks, so a
    // row closed on entering stays closed afterwards.
    if (show == rowShows_) return;
    rowShows_ = show;
    if (!show && locks_) locks_->setActive(false);
    for (SceneObject* button : object().children())
        if (button != locks_) button->setActive(show);
}

bool Wardrobe::interfaceShows() const {
    // A missing intro or intro camera counts as an intro that is over.
    SceneObject* introCamera = main_ && main_->intro ? main_->intro->findChild("Camera intro") : nullptr;
    return !introCamera || !introCamera->activeSelf();
}

// The keys stand for the buttons: they act only where a tap on the button would reach it, so
// that nothing changes the outfit behind an open panel or in photo mode, where the buttons are away.
bool Wardrobe::buttonTakesTaps(const std::string& name) const {
    SceneObject* button = scene().find(name);
    auto* collider = button ? button->getComponent<BoxCollider>() : nullptr;
    auto* camera = main_->object().getComponent<Camera>();
    if (!collider || !collider->enabled() || !camera) return false;
    // Projects the collider's centre to the screen and casts back from there; the name hit must be
    // the button's own. The caller has already checked main_.
    return main_->RaycastFunction(camera->worldToScreenPoint(collider->bounds().center)) == name;
}

bool Wardrobe::busy() const {
    return wearing_.running() || (main_ && main_->isApplyingOutfit);
}

void Wardrobe::onOutfitChanged(int slot) {
    if (busy() || !history_.started()) return;
    // Kept from before record, since the comparison below needs the outfit the change started
    // from.
    const OutfitSnapshot before = *history_.current();
    const OutfitSnapshot after = captureOutfit(*main_);
    if (!history_.record(after)) return;
    const std::vector<int> taken = slotsTakenOff(before, after, slot);
    // Putting a dress on over a top and bottoms gives slots 1 and 2. With nothing taken off, the
    // chip goes, as it would name an older change.
    if (taken.empty()) {
        hideChip();
        return;
    }
    showChip(taken);
    chipStep_ = history_.steps();
}

void Wardrobe::showChip(const std::vector<int>& slots) {
    if (!chip_) return;
    if (auto* label = componentOf<TextLabel>(chip_->findChild("PutBack label"))) {
        const std::string text = str(LanguageManager::logicalText(takenOffText(slots)), " - ",
                                     LanguageManager::logicalText(LanguageManager::putBack));
        // The parts are joined in logical form and converted for display once, as a whole.
        label->setText(LanguageManager::displayText(text));
        TextMeshExtensions::AdjustFontSize(*label, false, true);
    }
    // Tested before chipUntil_ is set, because chipShows reads it. A chip already up gets only new
    // text and a new time.
    if (!chipShows()) playFrom(chip_, kChipClip, 0, 1);
    chipUntil_ = engine().time() + kChipSeconds;
}

void Wardrobe::hideChip() {
    if (!chipShows()) return;
    chipUntil_ = -1;
    chipStep_ = -1;
    // The same clip, played backwards from just short of its end.
    if (chip_) playFrom(chip_, kChipClip, 0.99999f, -1);
}

bool Wardrobe::chipShows() const {
    return chipUntil_ >= 0;
}

void Wardrobe::Undo() {
    if (!main_ || busy()) return;
    hideChip();
    if (std::optional<OutfitSnapshot> outfit = history_.undo()) {
        SoundManager::PlayClick();
        // Not a new step: history_ has already moved, and recording here would add the old outfit
        // as a fresh change.
        wear(*outfit, false);
    }
}

void Wardrobe::Redo() {
    if (!main_ || busy()) return;
    hideChip();
    if (std::optional<OutfitSnapshot> outfit = history_.redo()) {
        SoundManager::PlayClick();
        wear(*outfit, false);
    }
}

void Wardrobe::PutBack() {
    // The chip undoes its own change only: after another change it has nothing to put back.
    if (!chipShows() || chipStep_ != history_.steps() || !history_.canUndo()) {
        hideChip();
        return;
    }
    Undo();
}

void Wardrobe::Randomize() {
    if (!main_ || busy() || !history_.started()) return;
    hideChip();
    SoundManager::PlayClick();
    std::set<int> lockedSlots;
    // Locks are kept per category, but the roll works on slots, so each category is spread into
    // its slots.
    for (int category : locked_)
        for (int slot : slotsOfCategory(category))
            lockedSlots.insert(slot);
    wear(randomOutfit(captureOutfit(*main_), lockedSlots, dice_), true);
}

void Wardrobe::WearLook(const OutfitSnapshot& outfit, bool tellLeftOut) {
    if (!main_ || busy() || !history_.started()) return;
    hideChip();
    SoundManager::PlayClick();
    wear(outfit, true, tellLeftOut);
}

void Wardrobe::OpenLookLater(std::filesystem::path picture) {
    pendingLook_ = std::move(picture);
}

void Wardrobe::openPendingLook() {
    if (!pendingLook_ || busy()) return;
    const std::filesystem::path picture = *pendingLook_;
    // Cleared before opening, so a picture that fails is tried once and not every frame.
    pendingLook_.reset();
    auto* offer = componentOf<LookOffer>(scene().findIncludingInactive("Look offer"));
    if (!offer || !offer->OpenPicture(picture))
        log::warn(str("look: nothing to wear from ", picture.string()));
}

void Wardrobe::ToggleLocks() {
    if (!locks_) return;
    SoundManager::PlayClick();
    locks_->setActive(!locks_->activeSelf());
}

bool Wardrobe::locksShow() const {
    return locks_ && locks_->activeSelf();
}

void Wardrobe::ToggleLock(int category) {
    if (category < 0) return;
    SoundManager::PlayClick();
    const bool nowLocked = !locked_.count(category);
    if (nowLocked) {
        locked_.insert(category);
    } else {
        locked_.erase(category);
    }
    SceneObject* button = scene().find("Lock_" + std::to_string(category));
    setRendererEnabled(button ? button->findChild("Lock mark") : nullptr, nowLocked);
}

void Wardrobe::wear(const OutfitSnapshot& outfit, bool asNewStep, bool tellLeftOut) {
    // The handle is what busy() watches.
    wearing_ = startRoutine("WearAndRecord", WearAndRecord(outfit, asNewStep, tellLeftOut));
}

// The outfit is taken by value because the routine outlives the caller's copy, such as the local
// one in Undo.
Routine Wardrobe::WearAndRecord(OutfitSnapshot outfit, bool asNewStep, bool tellLeftOut) {
    co_await main_->startRoutine("WearOutfit", main_->WearOutfit(std::move(outfit)));
    // Captured afresh, since items left out make the worn outfit differ from the requested one.
    if (asNewStep) history_.record(captureOutfit(*main_));
    if (!tellLeftOut || main_->outfitLeftOut.empty() || !SystemMessaging::Show) co_return;
    std::string names;
    for (const std::string& key : main_->outfitLeftOut)
        names += (names.empty() ? "" : ", ") + itemName(key);
    SystemMessaging::Show->RegularMessage(
        str(LanguageManager::logicalText(LanguageManager::leftOutNotOwned), " ", names));
}

}  // namespace atelier
