/*
 * Converts between calendar fields, text and a single count of local milliseconds since 1970.
 * Reading a field splits that count into a day number and a time within the day, and fromLocal
 * puts the two together again. Both parsers check their fields before they call fromLocal, which
 * checks nothing itself. No time zone is applied except in SystemClock::now, where the machine's
 * time becomes local.
 */
#include "engine/core/date_time.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace atelier {
namespace {

using namespace std::chrono;

constexpr std::int64_t kMillisPerDay = 86'400'000;

// Rounds down where plain division rounds towards zero, so that moments before 1970 fall on the
// right day: -1 ms gives day -1, 1969-12-31, not day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

year_month_day civilDay(std::int64_t millis) {
    return year_month_day{sys_days{days{floorDiv(millis, kMillisPerDay)}}};
}

// The result is from 0 to 86,399,999 even for negative input; -1 gives 86,399,999, the last
// millisecond of the day before.
std::int64_t millisOfDay(std::int64_t millis) {
    return millis - floorDiv(millis, kMillisPerDay) * kMillisPerDay;
}

}  // namespace

DateTime DateTime::fromLocal(int y, int mo, int d, int h, int mi, int s, int ms) {
    auto dayCount = sys_days{year_month_day{std::chrono::year{y}, std::chrono::month{unsigned(mo)},
                                            std::chrono::day{unsigned(d)}}}
                        .time_since_epoch()
                        .count();
    // The LL factors make the sum 64-bit. 1970-01-02 01:00:00 gives 86,400,000 + 3,600,000 =
    // 90,000,000.
    return DateTime(dayCount * kMillisPerDay + ((h * 60LL + mi) * 60LL + s) * 1000LL + ms);
}

std::string DateTime::toText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(),
                  minute(), second());
    return buffer;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    int y, mo, d, h, mi, s;
    char tail;
    std::string copy(text);
    // Six conversions must succeed and the seventh must not: a character left over after the
    // seconds is read into tail and makes the count 7.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) {
        return std::nullopt;
    }
    // A field read with %2d may carry a minus sign, hence the checks against 0. Second 60 is let
    // through, and fromLocal rolls it into the next minute.
    if (mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    year_month_day ymd{std::chrono::year{y}, std::chrono::month{unsigned(mo)}, std::chrono::day{unsigned(d)}};
    // Catches days that the month lacks, such as 30 February.
    if (!ymd.ok()) return std::nullopt;
    return fromLocal(y, mo, d, h, mi, s);
}

std::optional<DateTime> DateTime::parseExact(std::string_view text, std::string_view format) {
    // Equal lengths let one index walk both strings without running past the end of either.
    if (text.size() != format.size()) return std::nullopt;
    int y = 1970, mo = 1, d = 1, h = 0, mi = 0, s = 0;
    for (size_t i = 0; i < format.size();) {
        int* field = nullptr;
        switch (format[i]) {
            case 'y':
                field = &y;
                break;
            case 'M':
                field = &mo;
                break;
            case 'd':
                field = &d;
                break;
            case 'H':
                field = &h;
                break;
            case 'm':
                field = &mi;
                break;
            case 's':
                field = &s;
                break;
            default:
                if (text[i] != format[i]) return std::nullopt;
                ++i;
                continue;
        }
        // A run of one letter is one number, whatever its length: "yyyyMMdd" reads "20260502" as
        // 2026, 5 and 2. The default set above is cleared first so that it does not mix with the
        // digits.
        const char letter = format[i];
        *field = 0;
        for (; i < format.size() && format[i] == letter; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            *field = *field * 10 + (text[i] - '0');
        }
    }
    // Only digits were accepted, so no field can be negative; month and day still need the check
    // against zero.
    if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    year_month_day ymd{std::chrono::year{y}, std::chrono::month{unsigned(mo)}, std::chrono::day{unsigned(d)}};
    if (!ymd.ok()) return std::nullopt;
    return fromLocal(y, mo, d, h, mi, s);
}

int DateTime::year() const {
    return int(civilDay(millis_).year());
}
int DateTime::month() const {
    return int(unsigned(civilDay(millis_).month()));
}
int DateTime::day() const {
    return int(unsigned(civilDay(millis_).day()));
}
int DateTime::hour() const {
    return int(millisOfDay(millis_) / 3'600'000);
}
int DateTime::minute() const {
    // Whole minutes of the day, less the full hours: 3,725,000 ms is 62 minutes, which gives 2.
    return int(millisOfDay(millis_) / 60'000 % 60);
}
int DateTime::second() const {
    return int(millisOfDay(millis_) / 1000 % 60);
}
int DateTime::millisecond() const {
    return int(millisOfDay(millis_) % 1000);
}

int DateTime::dayOfWeek() const {
    return int(weekday{sys_days{days{floorDiv(millis_, kMillisPerDay)}}}.c_encoding());
}

DateTime DateTime::addSeconds(double seconds) const {
    return DateTime(millis_ + static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
}

DateTime SystemClock::now() const {
    auto nowPoint = system_clock::now();
    std::time_t t = system_clock::to_time_t(nowPoint);
    std::tm local{};
    localtime_r(&t, &local);
    int ms = int(duration_cast<milliseconds>(nowPoint.time_since_epoch()).count() % 1000);
    return DateTime::fromLocal(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec, ms);
}

}  // namespace atelier
