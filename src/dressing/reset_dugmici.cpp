/*
 * Hides a reset button shortly after its clip is found running backwards, and maps layer slots to
 * reset buttons.
 */
#include "dressing/reset_dugmici.h"

#include "engine/anim/animation_player.h"
#include "engine/scene/scene_object.h"

namespace atelier {

void ResetDugmici::DisableResetButton() {
    auto* player = object().getComponent<AnimationPlayer>();
    AnimationState* state = player ? player->state(kClip) : nullptr;
    // Only a speed of exactly -1 counts, so a forward run leaves the button active.
    if (state && state->speed == -1) startRoutine("WaitToDisable", WaitToDisable());
}

Routine ResetDugmici::WaitToDisable() {
    co_await seconds(0.01);
    object().setActive(false);
}

// The result is a child index under resetAccessories: slot 8 gives 0, slot 4 gives 3.
std::optional<int> ResetDugmici::buttonOfSlot(int slot) {
    switch (slot) {
        case 4:
            return 3;
        case 6:
            return 2;
        case 7:
            return 1;
        case 8:
            return 0;
        default:
            return std::nullopt;
    }
}

}  // namespace atelier
