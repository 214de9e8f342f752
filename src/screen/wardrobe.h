// Wardrobe: undo and redo of the outfit, the put-back chip and the dice of the dress-up screen, on
// the scene object "Wardrobe". MainClass tells it after every change the player makes
// (`outfitChanged`); it keeps the whole outfit after each change in an OutfitHistory, and puts an
// older or a random outfit on through MainClass::WearOutfit, so the layer exclusions, the bag
// holders and the hidden body parts stay as the dressing path makes them.
//
// The buttons are the main loop's: "Undo", "Redo", "PutBack", "Dice", "Locks" and "Lock_" + category
// (see screen/main_input_loop.cpp); the keys are in screen/outfit_keys.cpp.
//
// The put-back chip "PutBack" comes up for kChipSeconds when a change took other layers off (a dress
// takes off the top and the bottoms); a tap on it undoes that change.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "dressing/outfit_history.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace atelier {

class MainClass;
class SceneObject;

class Wardrobe final : public ComponentBase<Wardrobe> {
public:
    static constexpr double kChipSeconds = 4;
    static constexpr const char* kChipClip = "PutBack izlazi";

    // The dice's seed; 0 takes one from the wall clock at start. A test sets it to replay a roll.
    int seed = 0;

    void Undo();
    void Redo();
    void PutBack();    // the chip's tap: the undo of the change it names
    void Randomize();  // the dice
    // Wears a saved look as one step; items it names that are not owned are left out and, unless
    // the caller shows them itself, named in a toast (wearing a look never buys anything).
    void WearLook(const OutfitSnapshot& outfit, bool tellLeftOut = true);
    // A picture whose look is to go on once the outfit can change (dropped onto the window, or
    // given with --open-look); the dropped files reach it through the input wrapper.
    void OpenLookLater(std::filesystem::path picture);
    void ToggleLocks();             // shows or hides the row of locks
    void ToggleLock(int category);  // a locked category keeps its items when the dice rolls
    void Reseed(int value);

    const OutfitHistory& history() const { return history_; }
    const std::set<int>& lockedCategories() const { return locked_; }
    bool busy() const;       // an outfit is going on
    bool chipShows() const;  // the put-back chip is up
    bool locksShow() const;  // the row of locks is open

protected:
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void onOutfitChanged(int slot);
    void showChip(const std::vector<int>& slots);
    void hideChip();
    // Photo mode shows the doll and its own buttons: the row goes while it lasts (the locks close).
    void showRowOutsidePhotoMode();
    void wear(const OutfitSnapshot& outfit, bool asNewStep, bool tellLeftOut = true);
    Routine WearAndRecord(OutfitSnapshot outfit, bool asNewStep, bool tellLeftOut);
    void openPendingLook();
    bool interfaceShows() const;
    bool buttonTakesTaps(const std::string& name) const;

    MainClass* main_ = nullptr;
    OutfitHistory history_;
    std::mt19937 dice_;
    std::set<int> locked_;
    SceneObject* chip_ = nullptr;
    SceneObject* locks_ = nullptr;
    bool rowShows_ = true;  // the buttons are out of photo mode
    RoutineHandle wearing_;
    std::optional<std::filesystem::path> pendingLook_;
    double chipUntil_ = -1;  // game time at which the chip goes; negative while it is down
    int chipStep_ = -1;      // the history step the chip undoes
};

}  // namespace atelier
