/*
 * Holds a list of notifications in memory and turns it into tab-separated lines and back. put and
 * remove change the list alone; the file changes when save writes the text from toText. load runs
 * the other way: fromText cuts the text into lines, and readLine parses the fields and undoes the
 * escaping. Escaping keeps an entry on one line with exactly two tabs, which both splits rely on.
 */
#include "platform/desktop/notification_schedule.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/files.h"

namespace atelier {
namespace {

// The backslash has to be escaped as well: without that, a text holding a backslash followed by
// the letter n would be read back as a line break.
std::string escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps to the character that names the escape. A backslash at the very end has none, so
        // the whole text is rejected.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

std::optional<ScheduledNotification> readLine(std::string_view line) {
    const std::vector<std::string> fields = split(line, "\t");
    // Tabs inside the text were escaped on writing, so a further tab here means the line is
    // malformed.
    if (fields.size() != 3) return std::nullopt;
    const std::optional<int> id = parseInt(fields[0]);
    const std::optional<DateTime> due = DateTime::parse(fields[1]);
    std::optional<std::string> text = unescape(fields[2]);
    if (!id || !due || !text) return std::nullopt;
    return ScheduledNotification{*id, *due, std::move(*text)};
}

}  // namespace

std::optional<ScheduledNotification> NotificationSchedule::put(ScheduledNotification notification,
                                                               DateTime now) {
    std::optional<ScheduledNotification> replaced;
    // An entry due exactly at now counts as due and stays, so the list can hold one id twice. With
    // now at 12:00:00, an entry due at 12:00:00 is kept beside the new one, while one due at
    // 12:00:01 is taken out and returned.
    auto pending = std::find_if(entries_.begin(), entries_.end(),
                                [&](const auto& e) { return e.id == notification.id && e.due > now; });
    if (pending != entries_.end()) {
        // Moved out before the erase, which invalidates the iterator.
        replaced = std::move(*pending);
        entries_.erase(pending);
    }
    entries_.push_back(std::move(notification));
    return replaced;
}

bool NotificationSchedule::remove(const ScheduledNotification& notification) {
    // Equal duplicates all go in one call.
    return std::erase(entries_, notification) > 0;
}

std::string NotificationSchedule::toText() const {
    std::string out;
    for (const auto& e : entries_)
        out += str(e.id, "\t", e.due.toText(), "\t", escape(e.text), "\n");
    return out;
}

NotificationSchedule NotificationSchedule::fromText(std::string_view text, std::string_view sourceName) {
    NotificationSchedule schedule;
    int number = 0;
    for (const std::string& line : split(text, "\n")) {
        // Blank lines are counted too, so the number in the warning matches the file.
        ++number;
        if (trim(line).empty()) continue;
        if (auto entry = readLine(line)) {
            // Appended directly rather than through put, so entries sharing an id survive loading,
            // in file order.
            schedule.entries_.push_back(std::move(*entry));
            continue;
        }
        log::warn(str("notifications: ", sourceName, " line ", number,
                      " is not \"id<TAB>date-time<TAB>text\"; skipped"));
    }
    return schedule;
}

NotificationSchedule NotificationSchedule::load(const std::filesystem::path& file) {
    if (!files::exists(file)) return {};
    const std::optional<std::string> text = files::readText(file);
    // An unreadable file gives the same empty schedule as a missing one.
    if (!text) return {};
    return fromText(*text, file.string());
}

bool NotificationSchedule::save(const std::filesystem::path& file) const {
    return files::writeAtomically(file, files::asBytes(toText()));
}

}  // namespace atelier
