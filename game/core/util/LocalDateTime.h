#pragma once
// A moment as the player's device shows it: the instant plus the UTC offset of the local zone
// at that moment. The save file stores its stamps in this form ("2026-12-23T08:40:00+02:00"),
// and every daily rule compares local calendar dates, so both halves are kept together.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class LocalDateTime {
public:
    /// 100 ns, the finest step the save file carries (seven fraction digits).
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    using Instant = std::chrono::sys_time<Ticks>;
    using Local = std::chrono::local_time<Ticks>;

    LocalDateTime() = default;
    LocalDateTime(Instant utc, std::chrono::minutes offset) : _utc(utc), _offset(offset) {}

    /// The moment whose wall-clock reading is `local` in a zone `offset` ahead of UTC.
    static LocalDateTime FromLocal(Local local, std::chrono::minutes offset);
    static LocalDateTime FromLocal(int year, unsigned month, unsigned day, int hour, int minute, int second,
                                   std::chrono::minutes offset);

    Instant Utc() const { return _utc; }
    std::chrono::minutes Offset() const { return _offset; }
    Local LocalTime() const { return Local{(_utc + _offset).time_since_epoch()}; }
    std::chrono::local_days LocalDate() const { return std::chrono::floor<std::chrono::days>(LocalTime()); }

    /// The same instant read on a clock `offset` ahead of UTC.
    LocalDateTime WithOffset(std::chrono::minutes offset) const { return {_utc, offset}; }
    /// 00:00 of this moment's local date, in the same offset.
    LocalDateTime StartOfDay() const;
    LocalDateTime operator+(Ticks span) const { return {_utc + span, _offset}; }
    LocalDateTime operator-(Ticks span) const { return {_utc - span, _offset}; }

    /// True when this moment, read on `today`'s clock, falls on `today`'s local date. A stamp
    /// written in another zone (the player travelled) is judged by the zone the device is in now.
    bool IsSameLocalDate(const LocalDateTime& today) const {
        return WithOffset(today._offset).LocalDate() == today.LocalDate();
    }

    /// "YYYY-MM-DDTHH:MM:SS", then ".fffffff" with trailing zeros dropped when there is a
    /// fraction, then the offset as "+HH:MM" or "-HH:MM".
    std::string ToIso8601() const;
    /// Reads the form above; any number of fraction digits, "Z" for UTC. A text without an
    /// offset is a local reading in `offsetIfMissing`. Nullopt when the text is not such a stamp.
    static std::optional<LocalDateTime> ParseIso8601(std::string_view text, std::chrono::minutes offsetIfMissing);

    bool operator==(const LocalDateTime&) const = default;

private:
    Instant _utc{};
    std::chrono::minutes _offset{0};
};

}  // namespace game
