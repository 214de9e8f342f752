/*
 * Credits coins that reach the game as text messages: the text is parsed as a number, added to the
 * player's money and followed by the credit feedback. A message that is not a number is logged and
 * goes no further, so it credits nothing and sends no reset.
 */
#include "rewards/get_jar_reciver_manager.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "catalogue/my_player.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/engine.h"
#include "game_services/credit_feedback.h"

namespace atelier {
namespace {

std::optional<int> coinsIn(const std::string& message) {
    return parseInt(trim(message));
}

}  // namespace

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
    // The product is taken in 64 bits, where any int times 300 fits: 10,000,000 units make
    // 3,000,000,000 coins, which are credited as 2,147,483,647.
    MyPlayer::AddMoney(int(std::clamp<long long>(coins, INT32_MIN, INT32_MAX)));
    playCreditFeedback(scene());
    log::info("+++++++++++++++++++++++++++++++ Saljem notifikaciju: RESET COIN");
    // The reset is sent only after the coins are credited; a failed call is logged and the credit
    // stands.
    if (!engine().bridge().call("ResetTellmaroFreeCoins", {}))
        log::error("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Saljem notifikaciju:  RESET COIN");
}

}  // namespace atelier
