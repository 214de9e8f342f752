#include "bridge/register_types.h"

#include "bridge/system_messaging.h"
#include "engine/scene/type_registry.h"

namespace atelier {

void registerBridgeTypes(TypeRegistry& registry) {
    registry.add<SystemMessaging>("SystemMessaging").routine("QueueMessage", &SystemMessaging::QueueMessage);
}

}  // namespace atelier
