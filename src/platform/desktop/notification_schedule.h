// NotificationSchedule: the notifications the game asked for and that have not been shown yet, by
// id, with the moment each falls due. The desktop's notification service cannot schedule anything,
// so the activity keeps this list itself and writes it to a small file in the persistent data
// folder after every change; a notification that fell due while the game was closed, or that the
// service did not take, is then shown at the next start.
//
// File: one notification a line, "id<TAB>due<TAB>text", due as a local date-time to the second
// ("2026-01-07T12:00:00"); in the text a backslash, tab and line break are written \\, \t and \n.
// A line that does not read is logged with the file and skipped.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"

namespace atelier {

struct ScheduledNotification {
    int id = 0;
    DateTime due;
    std::string text;

    bool operator==(const ScheduledNotification&) const = default;
};

class NotificationSchedule {
public:
    static constexpr std::string_view kFileName = "notifications.txt";

    // A later notification with the same id replaces the pending one that is not due yet at `now`,
    // and returns it. One that is due already stays until it was shown: it is owed to the player.
    std::optional<ScheduledNotification> put(ScheduledNotification notification, DateTime now);
    // Removes exactly this notification (same id, moment and text); false when it is not there.
    bool remove(const ScheduledNotification& notification);
    const std::vector<ScheduledNotification>& entries() const { return entries_; }

    std::string toText() const;
    static NotificationSchedule fromText(std::string_view text, std::string_view sourceName);

    // A missing file is an empty schedule.
    static NotificationSchedule load(const std::filesystem::path& file);
    bool save(const std::filesystem::path& file) const;

private:
    std::vector<ScheduledNotification> entries_;
};

}  // namespace atelier
