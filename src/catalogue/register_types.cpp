/*
 * Adds two component classes to the registry, each under a string equal to its class name.
 */
#include "catalogue/register_types.h"

#include "catalogue/do_on_main_thread.h"
#include "catalogue/saving_notice.h"
#include "engine/scene/type_registry.h"

namespace atelier {

void registerCatalogueTypes(TypeRegistry& registry) {
    registry.add<DoOnMainThread>("DoOnMainThread");
    registry.add<SavingNotice>("SavingNotice");
}

}  // namespace atelier
