/*
 * Drops static state that outlives a scene, so a new run holds no pointers from the last.
 */
#include "bridge/statics.h"

#include "bridge/privacy_policy_loader.h"
#include "bridge/system_messaging.h"
#include "bridge/tellmaro_cms.h"

namespace atelier {

void resetBridgeStatics() {
    TellmaroCMS::reset();
    SystemMessaging::Show = nullptr;
    PrivacyPolicyLoader::instance = nullptr;
}

}  // namespace atelier
