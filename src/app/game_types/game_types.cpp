/*
 * Passes one registry through the register function of each game folder in turn; registerAppTypes
 * calls it after the engine's own types and before a scene is loaded.
 */
#include "app/game_types/game_types.h"

#include "bridge/register_types.h"
#include "browser/register_types.h"
#include "catalogue/register_types.h"
#include "dressing/register_types.h"
#include "game_services/register_types.h"
#include "localization/register_types.h"
#include "photo/register_types.h"
#include "rewards/register_types.h"
#include "screen/register_types.h"
#include "viewer/register_types.h"

namespace atelier {

// A new folder with component types needs its call here, or its types stay out of the registry.
void registerGameTypes(TypeRegistry& registry) {
    registerGameServiceTypes(registry);
    registerCatalogueTypes(registry);
    registerMainClassType(registry);
    registerDressingTypes(registry);
    registerBrowserTypes(registry);
    registerViewerTypes(registry);
    registerPhotoTypes(registry);
    registerLocalizationTypes(registry);
    registerScreenTypes(registry);
    registerBridgeTypes(registry);
    registerRewardsTypes(registry);
}

}  // namespace atelier
