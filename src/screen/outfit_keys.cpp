#include "screen/outfit_keys.h"

#include "game_services/input.h"

namespace atelier {
namespace {

// A modifier counts when it was down at any time in the frame: on a slow frame a quick chord
// brings Ctrl's press or release (or both) in the same frame as the Z it went with.
bool modifierInFrame(Key key) {
    return Input::GetKey(key) || Input::GetKeyDown(key) || Input::GetKeyUp(key);
}

}  // namespace

OutfitKey outfitKeyThisFrame() {
    if (!modifierInFrame(Key::Control)) return OutfitKey::None;
    if (Input::GetKeyDown(Key::Y)) return OutfitKey::Redo;
    if (!Input::GetKeyDown(Key::Z)) return OutfitKey::None;
    return modifierInFrame(Key::Shift) ? OutfitKey::Redo : OutfitKey::Undo;
}

}  // namespace atelier
