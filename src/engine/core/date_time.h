// DateTime: a local wall-clock moment to the millisecond, and the Clock that tells the current one.
// The calendar of the game (release days, daily rewards, weekend sales) works in local time,
// so a DateTime holds local civil time directly; tests set and move a FakeClock.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace atelier {

class DateTime {
public:
    DateTime() = default;
    static DateTime fromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    static DateTime fromMillis(std::int64_t localMillis) { return DateTime(localMillis); }

    // "yyyy-MM-ddTHH:mm:ss", the form the game stores; it reads back to the same second on any locale.
    std::string toText() const;
    static std::optional<DateTime> parse(std::string_view text);
    // Exactly the layout of `format`, whatever the machine's language: "yyyy", "MM", "dd", "HH",
    // "mm" and "ss" are that many digits (a missing part counts as its first value), every other
    // character stands for itself. None for another layout or a date or time that does not exist.
    static std::optional<DateTime> parseExact(std::string_view text, std::string_view format);

    int year() const;
    int month() const;  // 1 to 12
    int day() const;    // 1 to 31
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int dayOfWeek() const;  // Sunday 0 to Saturday 6

    DateTime addSeconds(double seconds) const;
    DateTime addDays(int days) const { return addSeconds(days * 86400.0); }
    // Seconds from `earlier` to this moment, negative when this moment comes first.
    double secondsSince(DateTime earlier) const { return (millis_ - earlier.millis_) / 1000.0; }
    std::int64_t localMillis() const { return millis_; }

    auto operator<=>(const DateTime&) const = default;

private:
    explicit DateTime(std::int64_t millis) : millis_(millis) {}
    std::int64_t millis_ = 0;  // milliseconds since 1970-01-01 00:00 local time
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

// A clock that scripts may set or move ("clock +3600", "clock 2026-05-02T10:00:00").
class SettableClock : public Clock {
public:
    virtual void set(DateTime moment) = 0;
    virtual void advance(double seconds) = 0;
};

// The machine's local time.
class SystemClock final : public Clock {
public:
    DateTime now() const override;
};

// The machine's local time moved by an offset that scripts set: window runs.
class OffsetClock final : public SettableClock {
public:
    DateTime now() const override { return system_.now().addSeconds(offset_); }
    void set(DateTime moment) override { offset_ = moment.secondsSince(system_.now()); }
    void advance(double seconds) override { offset_ += seconds; }

private:
    SystemClock system_;
    double offset_ = 0;
};

// A clock that stands still until a test or a script sets or moves it: headless runs.
class FakeClock final : public SettableClock {
public:
    explicit FakeClock(DateTime start = DateTime::fromLocal(2026, 1, 5, 12, 0, 0)) : now_(start) {}
    DateTime now() const override { return now_; }
    void set(DateTime moment) override { now_ = moment; }
    void advance(double seconds) override { now_ = now_.addSeconds(seconds); }

private:
    DateTime now_;
};

}  // namespace atelier
