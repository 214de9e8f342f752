// ResetDugmici: the accessory reset panel "Reset dugmici". Its clip "Reset idugmici izlaze" brings
// the panel in played forward and takes it out played backward; the clip's last frame calls
// DisableResetButton, so that a panel that slid out is switched off a moment later.
#pragma once
#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace atelier {

class ResetDugmici final : public ComponentBase<ResetDugmici> {
public:
    static constexpr const char* kClip = "Reset idugmici izlaze";

    void DisableResetButton();
    Routine WaitToDisable();

    // Which of the panel's children empties an accessory slot (bag 4, glasses 6, earrings 7,
    // necklace 8); none for the other slots.
    static std::optional<int> buttonOfSlot(int slot);
};

}  // namespace atelier
