#include "screen/outfit_keys.h"

#include "game_services/input.h"

namespace atelier {

namespace {

// Held, or pressed this frame: a shortcut typed and let go within one frame still counts.
bool down(Key key) {
    return Input::GetKey(key) || Input::GetKeyDown(key);
}

}  // namespace

OutfitKey outfitKeyThisFrame() {
    if (!down(Key::Control)) return OutfitKey::None;
    if (Input::GetKeyDown(Key::Y)) return OutfitKey::Redo;
    if (!Input::GetKeyDown(Key::Z)) return OutfitKey::None;
    return down(Key::Shift) ? OutfitKey::Redo : OutfitKey::Undo;
}

}  // namespace atelier
