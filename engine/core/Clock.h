#pragma once
// Injectable clocks. The frame loop reads a monotonic clock (real in the window, virtual in
// tests and the headless runner); dates come from a separate calendar clock.
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

/// Monotonic seconds.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() const = 0;
};

class RealClock final : public IClock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

/// A clock that moves only when told: headless runs go as fast as the CPU allows.
class VirtualClock final : public IClock {
public:
    double Now() const override { return _now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0;
};

/// A local date and time with its offset from UTC.
struct LocalDateTime {
    std::chrono::system_clock::time_point utc;
    int32_t utcOffsetMinutes = 0;

    /// Broken-down local fields.
    struct Fields {
        int year, month, day, hour, minute, second, millisecond, dayOfWeek;  // dayOfWeek: 0 = Sunday
    };
    Fields fields() const;
    /// Whole days since 0001-01-01 in local time (for "same day" checks).
    int64_t localDayNumber() const;
    /// "2026-12-23T08:40:00.0000000+01:00" (seven fraction digits, the offset of the zone).
    std::string ToIso8601() const;
    /// Parses ISO 8601 date-times such as "2026-12-23T08:40:00", "…Z", "…+02:00",
    /// "….1234567+02:00". Without an offset the time is taken as local time in `defaultOffsetMinutes`.
    /// Refuses days a month does not have, offsets no time zone has and years the time point
    /// cannot hold (1678 to 2261); `why`, when given, says which for those.
    static bool TryParseIso8601(const std::string& text, LocalDateTime& out, int32_t defaultOffsetMinutes,
                                std::string* why = nullptr);
};

/// Local calendar time.
class ICalendarClock {
public:
    virtual ~ICalendarClock() = default;
    virtual LocalDateTime Now() const = 0;
};

/// The machine's own calendar and time zone.
class SystemCalendarClock final : public ICalendarClock {
public:
    LocalDateTime Now() const override;
};

/// A calendar set to a given moment that then runs with a monotonic clock (the console's
/// `clock` command and tests use it to visit other days).
class OffsetCalendarClock final : public ICalendarClock {
public:
    OffsetCalendarClock(LocalDateTime start, const IClock& clock) : _start(start), _clock(&clock), _startTick(clock.Now()) {}
    LocalDateTime Now() const override;

private:
    LocalDateTime _start;
    const IClock* _clock;
    double _startTick;
};

}  // namespace engine
