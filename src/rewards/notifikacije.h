// Notifikacije: the game's calendar. Every two days the next batch of catalogue items is released
// (the release level "dayNotification" rises by one) and the gift card announces it; every day a
// daily reward falls due; on Saturdays and Sundays every price is 30 percent off. Each event is
// announced by a local notification that the activity shows while the game is closed, and an
// in-app timer makes an event that falls due while the game is open happen without a restart.
//
// It has no public operations: everything starts from its first frame and from the resume notice.
// Clocks live in the preference store as date-time texts:
//   "LastStartTime"       the moment the next release step is counted from
//   "LastDailyRewards"    the moment the next daily reward is counted from
//   "LastNextTimeOnSale"  the sale moment last announced
// A stored clock that does not read back as a date-time is logged and replaced by the current one.
//
// The gift card and the daily reward panel never show at once: each waits, frame by frame, for
// Parser::isInterfaceBusy to clear, sets it, and the panel's dismissal clears it again.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/scene/component.h"

namespace atelier {

class Notifikacije final : public ComponentBase<Notifikacije> {
public:
    static constexpr int kLastReleaseLevel = 15;

    // Days between two release steps, by release level.
    std::array<std::int32_t, kLastReleaseLevel> dani = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    std::int32_t durationMultiPlicator = 86400;              // the seconds of one day
    std::map<std::string, std::int32_t> dicNotifikacijeID;   // built on first use, then kept
    std::map<std::string, std::string> dicNotifikacijeText;  // refilled on every use: follows the language

    // The moment `dayOfWeek` (Sunday 0 to Saturday 6) comes next after `now`, at the same time of
    // day; on that very weekday it is a week later.
    static DateTime Next(DateTime now, int dayOfWeek);

protected:
    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;

private:
    void CheckLocalNotification();
    void ChecklNotificationDailyRewards();
    void CheckOnSale();
    void SendNotification(const std::string& text, std::int32_t secDuration);
    std::int32_t getId(const std::string& text);
    std::string getText(const std::string& text);

    Routine WaitToAllLoad();
    Routine ReciveNotification(std::int32_t secDuration);
    Routine ReciveNotificationDailyRewards(std::int32_t secDuration);
    Routine WaitInterfaceNewDreske();
    Routine WaitInterfaceDailyRewards(DateTime notifFireDate);

    void storeNow(const char* key);
    DateTime storedClock(const char* key);
};

}  // namespace atelier
