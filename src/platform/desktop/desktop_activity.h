// DesktopActivity: on a desktop, the stand-in for the app's own Android activity. Game code calls it
// through the engine's native bridge by method name, on the main thread; it answers, as the
// activity does, with messages through the engine's message queue, delivered on the main thread.
//
//   "SendNotification"(text, delay s, id)  a desktop notification once the delay has passed. The
//       freedesktop service cannot schedule, so the activity keeps its own schedule: a worker
//       thread hands each notification to the session's notification service when it falls due
//       while the game runs, and a later call with the same id replaces the pending one. A
//       notification leaves the schedule only once the service took it. The schedule is written
//       to "notifications.txt" in the persistent data folder after every change, so what fell due
//       while the game was closed, or was not taken, is shown at the next start. Without a D-Bus
//       session or a notification server one warning is logged and the game goes on; a server
//       that never answers holds neither the other notifications for long nor the quit.
//   "SaveToSD"(png, text)  copies the picture into <pictures folder>/Atelier under a new name and
//       shows the text as a notification and, as the phone's toast would, as the game's own toast
//       (the message "RegularMessage" to "SystemMessaging"). Only PNG pictures inside the
//       persistent data folder are copied: a caller's path must never choose which of the player's
//       files the game copies.
//   "ShareToTwitter", "ShareToInstagram"(png, text)  a desktop has no share sheet: the picture is
//       saved as above and the service's web page opens in the browser, with the text in the
//       address where the service takes one (Twitter's "text"; Instagram's web takes none).
//   "GetJar"  the free-coins offer: a fixed number of coins (a setting) arrives a moment later as
//       "ReciveJar" to "GetJarReciverManager".
//   "ResetTellmaroFreeCoins"  the held free-coin credits count as consumed. Held credits (a small
//       file in the data folder, filled by hold()) are sent as "ReciveTellmaroFreeCoins" when the
//       activity starts.
//   the ads and remote-values service's requests: answered by the stand-in of ads_stand_in.h. Its
//       "Exit" action (the back key on the title screen) asks the settings' confirmQuit whether
//       the player wants to quit ("Quit Atelier?"), and ends the game on yes.
// Any other method, or arguments of the wrong kind, fail with the reason.
//
// Create it after the engine and destroy it before: its worker posts into the engine's queue.
// The activity's start-up reads the engine's clock, so a run that sets the clock sets it first.
#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bridge/native_bridge.h"
#include "platform/desktop/desktop_settings.h"
#include "platform/desktop/held_free_coins.h"
#include "platform/desktop/notification_schedule.h"
#include "platform/desktop/timed_jobs.h"

namespace atelier {

class Engine;

class DesktopActivity final : public NativeBridge {
public:
    // Shows the notifications that fell due while the game was closed, arms the others, and sends
    // the held free coins and the ads service's readiness.
    explicit DesktopActivity(Engine& engine, DesktopSettings settings = DesktopSettings::fromEnvironment());
    ~DesktopActivity() override;
    DesktopActivity(const DesktopActivity&) = delete;
    DesktopActivity& operator=(const DesktopActivity&) = delete;

    NativeResult call(std::string_view method, const std::vector<NativeArg>& args) override;

    // Free-coin credits for the game to collect at its next start.
    void hold(int freeCoinUnits) { heldCoins_.hold(freeCoinUnits); }
    int heldFreeCoinUnits() const { return heldCoins_.units(); }
    // Where pictures are saved: <pictures folder>/<app name>.
    const std::filesystem::path& galleryFolder() const { return gallery_; }
    // Notifications not shown yet.
    std::vector<ScheduledNotification> pendingNotifications() const;
    // True once the worker has done everything that is due; for tests.
    bool workerIdle() const { return jobs_.idle(); }

private:
    NativeResult sendNotification(const std::vector<NativeArg>& args);
    NativeResult saveToSD(const std::vector<NativeArg>& args);
    NativeResult share(std::string_view method, const std::vector<NativeArg>& args, const std::string& page,
                       const std::string& textKey);
    NativeResult getJar(const std::vector<NativeArg>& args);
    NativeResult resetFreeCoins(const std::vector<NativeArg>& args);
    void askToQuit();  // the settings' question, and the engine's quit on yes

    // The copy in the gallery, or the reason it was refused or failed.
    NativeResult savePicture(const std::string& png);
    void arm(const ScheduledNotification& notification);
    void deliver(const ScheduledNotification& notification);  // on the worker
    void show(const std::string& text);                       // on the worker, at once
    void saveSchedule();                                      // under scheduleMutex_

    Engine& engine_;
    DesktopSettings settings_;
    std::filesystem::path dataFolder_;
    std::filesystem::path gallery_;
    std::filesystem::path scheduleFile_;
    HeldFreeCoins heldCoins_;
    mutable std::mutex scheduleMutex_;  // the schedule: main thread and worker
    NotificationSchedule schedule_;
    TimedJobs jobs_;  // last: its worker stops before the members it uses go
};

}  // namespace atelier
