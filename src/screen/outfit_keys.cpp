#include "screen/outfit_keys.h"

#include "game_services/input.h"

namespace atelier {

OutfitKey outfitKeyThisFrame() {
    if (!Input::GetKey(Key::Control)) return OutfitKey::None;
    if (Input::GetKeyDown(Key::Y)) return OutfitKey::Redo;
    if (!Input::GetKeyDown(Key::Z)) return OutfitKey::None;
    return Input::GetKey(Key::Shift) ? OutfitKey::Redo : OutfitKey::Undo;
}

}  // namespace atelier
