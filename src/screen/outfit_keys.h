// The dress-up screen's keyboard shortcuts for the outfit: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y
// redo. Read from the game's input wrapper, so they fall silent with every other input.
#pragma once

namespace atelier {

enum class OutfitKey { None, Undo, Redo };

// The shortcut pressed this frame, if any.
OutfitKey outfitKeyThisFrame();

}  // namespace atelier
