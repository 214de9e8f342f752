// GetJarReciverManager: receives the coins that the app's native side sends: the free-coins offer's
// credits ("ReciveJar", a number of coins) and the free-coin credits the activity holds for the
// player ("ReciveTellmaroFreeCoins", units of 300 coins, reset on the activity once applied). Each
// credit plays the "Plusici" particles and the coins sound (game_services/credit_feedback.h). Its
// object survives scene loads.
#pragma once
#include <string>

#include "engine/scene/component.h"

namespace atelier {

class GetJarReciverManager final : public ComponentBase<GetJarReciverManager> {
public:
    static constexpr int kCoinsPerFreeUnit = 300;

    void ReciveJar(const std::string& messageJar);
    void ReciveTellmaroFreeCoins(const std::string& messageJar);

protected:
    void awake() override;
};

}  // namespace atelier
