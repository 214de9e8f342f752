/*
 * Shows the daily reward panel and pays the reward once. ShowDailyRewards() works out the streak
 * day, places the marker, stores the day and enables the claim button's collider;
 * GetDailyRewards() pays for the stored day and disables the collider again. That collider is the
 * flag for a waiting reward, and the stored day is what links the amount shown to the amount paid.
 * awake() has to find the child objects before either runs.
 */
#include "rewards/daily_rewards.h"

#include <string>

#include "catalogue/my_player.h"
#include "catalogue/parser.h"
#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "screen/sound_manager.h"

namespace atelier {
namespace {

constexpr const char* kStreakKey = "DailyRewadsLevel";
constexpr const char* kPanelClip = "Colect coins sialzi";
constexpr int kClaimBurst = 30;

SceneObject* childOf(SceneObject& panel, const char* name) {
    SceneObject* child = panel.findChild(name);
    if (!child) log::warn(str("DailyRewards: \"", panel.name(), "\" has no child \"", name, "\""));
    return child;
}

}  // namespace

void DailyRewards::awake() {
    marker_ = childOf(object(), "Claim money_0");
    claimButton_ = childOf(object(), "Claim money_1");
    coinsBurst_ = childOf(object(), "coins collected");
}

void DailyRewards::ShowDailyRewards(DateTime notyfDate) {
    log::info("??????????????????????????????????????  ShowDailyRewards");
    PrefStore& prefs = engine().prefs();
    int day = 0;
    if (prefs.hasKey(kStreakKey)) {
        const int stored = prefs.getInt(kStreakKey);
        // Only days 1 to 4 lead on; day 5, and anything the store should not hold, starts over.
        const bool streakGoesOn = stored > 0 && stored < kStreakDays;
        // The stored day counts from 1, so it serves unchanged as the zero-based index of the next
        // one: after day 2, index 2 shows 90 coins and 3 is stored. Otherwise day stays 0, which
        // shows 30 coins and stores 1.
        if (streakGoesOn && notyfDate.addSeconds(durationMultiPlicator) >= engine().now()) day = stored;
    }

    if (marker_) {
        Vec3 position = marker_->localPosition();
        position.x = arrPosition[size_t(day)];
        marker_->setLocalPosition(position);
        SceneObject* amount = marker_->child(0);
        if (auto* label = componentOf<TextLabel>(amount))
            label->setText(std::to_string(arrWinCoins[size_t(day)]));
    }
    prefs.setInt(kStreakKey, day + 1);
    prefs.save();

    SoundManager::PlayPopout();
    if (auto* player = object().getComponent<AnimationPlayer>()) player->playFrom(kPanelClip, 0, 1);
    if (auto* collider = componentOf<BoxCollider>(claimButton_)) collider->setEnabled(true);
}

void DailyRewards::GetDailyRewards() {
    auto* collider = componentOf<BoxCollider>(claimButton_);
    // The claim button is live exactly while a reward shows; a second claim (the back key while
    // the panel is still leaving) must not pay twice.
    if (!collider || !collider->enabled()) {
        log::info("DailyRewards: no reward shows; nothing to claim");
        return;
    }
    const int day = engine().prefs().getInt(kStreakKey);
    // The range check guards the array index, since the value comes from the store. Stored day 3
    // pays arrWinCoins[2], the 90 coins that were shown.
    if (day >= 1 && day <= kStreakDays)
        MyPlayer::AddMoney(arrWinCoins[size_t(day - 1)]);
    else
        log::warn(str("DailyRewards: stored streak day ", day, " pays nothing"));

    SoundManager::PlayPoeni();
    // The opening clip runs backwards from just before its end, which slides the panel out.
    if (auto* player = object().getComponent<AnimationPlayer>()) player->playFrom(kPanelClip, 0.9999f, -1);
    // From here on a second claim stops at the check at the top.
    collider->setEnabled(false);
    if (auto* burst = componentOf<ParticleEmitter>(coinsBurst_)) burst->emit(kClaimBurst);
    Parser::isInterfaceBusy = false;
}

}  // namespace atelier
