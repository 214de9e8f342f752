/*
 * Ties the rewards' components to the names by which they are found at run time, together with the
 * methods that can be called by name.
 */
#include "rewards/register_types.h"

#include "engine/scene/type_registry.h"
#include "rewards/daily_rewards.h"
#include "rewards/get_jar_reciver_manager.h"
#include "rewards/notifikacije.h"
#include "rewards/pokloni.h"

namespace atelier {

// The strings have to match the scene's data, so renaming a C++ class or method must leave its
// string unchanged.
void registerRewardsTypes(TypeRegistry& registry) {
    registry.add<GetJarReciverManager>("GetJarReciverManager")
        .method("ReciveJar", &GetJarReciverManager::ReciveJar)
        .method("ReciveTellmaroFreeCoins", &GetJarReciverManager::ReciveTellmaroFreeCoins);
    registry.add<Notifikacije>("Notifikacije");
    registry.add<DailyRewards>("DailyRewards").method("GetDailyRewards", &DailyRewards::GetDailyRewards);
    registry.add<Pokloni>("Pokloni")
        .method("setMaterials", &Pokloni::setMaterials)
        .method("ClosePokloni", &Pokloni::ClosePokloni)
        .method("OpenEvent", &Pokloni::OpenEvent)
        .method("CloseEvent", &Pokloni::CloseEvent)
        .method("setFont", &Pokloni::setFont);
}

}  // namespace atelier
