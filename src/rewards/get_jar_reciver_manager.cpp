#include "rewards/get_jar_reciver_manager.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "catalogue/my_player.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game_services/sound_manager.h"

namespace atelier {
namespace {

std::optional<int> coinsIn(const std::string& message) {
    return parseInt(trim(message));
}

}  // namespace

void playCreditFeedback(Scene& scene) {
    if (SceneObject* plusici = scene.find("Plusici"))
        if (auto* particles = plusici->getComponent<ParticleEmitter>()) particles->play();
    SoundManager::PlayPoeni();
}

void GetJarReciverManager::awake() {
    object().markSurvivesSceneLoad();
}

void GetJarReciverManager::ReciveJar(const std::string& messageJar) {
    log::info("********************************** Original - " + messageJar +
              "********************************** ");
    const std::optional<int> coins = coinsIn(messageJar);
    if (!coins) return;
    MyPlayer::AddMoney(*coins);
    playCreditFeedback(scene());
}

void GetJarReciverManager::ReciveTellmaroFreeCoins(const std::string& messageJar) {
    log::info("********************************** Tellmaro - " + messageJar +
              "********************************** ");
    const std::optional<int> units = coinsIn(messageJar);
    if (!units) return;
    // Saturating: a huge unit count must not wrap the balance.
    const long long coins = static_cast<long long>(*units) * kCoinsPerFreeUnit;
    MyPlayer::AddMoney(int(std::clamp<long long>(coins, INT32_MIN, INT32_MAX)));
    playCreditFeedback(scene());
    log::info("+++++++++++++++++++++++++++++++ Saljem notifikaciju: RESET COIN");
    if (!engine().bridge().call("ResetTellmaroFreeCoins", {}))
        log::error("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Saljem notifikaciju:  RESET COIN");
}

}  // namespace atelier
