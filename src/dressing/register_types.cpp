/*
 * Ties the dressing components, and the method and routine of ResetDugmici, to string names;
 * changing a string breaks any lookup by the old name.
 */
#include "dressing/register_types.h"

#include "dressing/hide_part_of_girl.h"
#include "dressing/reset_dugmici.h"
#include "engine/scene/type_registry.h"

namespace atelier {

void registerDressingTypes(TypeRegistry& registry) {
    registry.add<HidePartOfGirl>("HidePartOfGirl");
    registry.add<ResetDugmici>("ResetDugmici")
        .method("DisableResetButton", &ResetDugmici::DisableResetButton)
        .routine("WaitToDisable", &ResetDugmici::WaitToDisable);
}

}  // namespace atelier
