// DailyRewards: the daily reward panel on "Claim money_2". It pays coins once a day along a
// five-day streak of 30, 60, 90, 120 and 150 coins. The calendar (Notifikacije) decides that a
// reward is due and shows the panel with the moment it fell due; the player claims it with the
// claim button "Claim money_1" or the back key, which credits the coins and slides the panel out.
//
// The streak day is stored under "DailyRewadsLevel" (1 to 5) when the panel shows, not when it is
// claimed: a panel that was never claimed still counts for the streak. A reward shown more than a
// day after it fell due starts the streak over, and so does the one after day 5.
#pragma once
#include <array>
#include <cstdint>

#include "engine/core/date_time.h"
#include "engine/scene/component.h"

namespace atelier {

class SceneObject;

class DailyRewards final : public ComponentBase<DailyRewards> {
public:
    static constexpr int kStreakDays = 5;

    std::array<std::int32_t, kStreakDays> arrWinCoins = {30, 60, 90, 120, 150};
    // Local x of the marker "Claim money_0" over each streak day.
    std::array<float, kStreakDays> arrPosition = {-0.4918685f, -0.2589254f, -0.02598333f, 0.2131119f,
                                                  0.4602766f};
    std::int32_t durationMultiPlicator = 86400;  // the streak's grace period in seconds

    // Called with Parser::isInterfaceBusy already set; `notyfDate` is when the reward fell due.
    void ShowDailyRewards(DateTime notyfDate);
    // Credits the reward on show and sends the panel away, clearing Parser::isInterfaceBusy.
    // Does nothing while no reward shows (before any was shown, or once the panel is leaving).
    void GetDailyRewards();

protected:
    void awake() override;

private:
    SceneObject* marker_ = nullptr;       // "Claim money_0"
    SceneObject* claimButton_ = nullptr;  // "Claim money_1"
    SceneObject* coinsBurst_ = nullptr;   // "coins collected"
};

}  // namespace atelier
