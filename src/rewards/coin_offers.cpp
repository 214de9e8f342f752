// Asking the native side for coins: the free-coins offer opens only once the network has answered.
#include "bridge/system_messaging.h"
#include "catalogue/main_class.h"
#include "catalogue/parser.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "game_services/sound_manager.h"

namespace atelier {

void MainClass::GetInApp_Jar() {
    startRoutine(SystemMessaging::CheckForInternetConnection([this] {
        SoundManager::PlayClick();
        log::info("+++++++++++++++++++++++++++++++ Zovem Funkciju: GetJar");
        if (!engine().bridge().call("GetJar", {}))
            log::error("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Zovem Funkciju: GetJar");
    }));
}

// The ads service plays the video and answers the ads bridge, which credits the reward.
void MainClass::PlayVideoV4VC() {
    Parser::ShowAd("Reward");
}

}  // namespace atelier
