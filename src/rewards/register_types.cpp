#include "rewards/register_types.h"

#include "engine/scene/type_registry.h"
#include "rewards/get_jar_reciver_manager.h"

namespace atelier {

void registerRewardsTypes(TypeRegistry& registry) {
    registry.add<GetJarReciverManager>("GetJarReciverManager")
        .method("ReciveJar", &GetJarReciverManager::ReciveJar)
        .method("ReciveTellmaroFreeCoins", &GetJarReciverManager::ReciveTellmaroFreeCoins);
}

}  // namespace atelier
