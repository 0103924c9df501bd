/*
 * Turns wall-clock readings into a UTC instant plus offset, and writes and reads that pair as ISO
 * 8601 text. Wall-clock input of every form ends in the first FromLocal, which subtracts the
 * offset, while output adds it back through LocalTime. The parser walks the text with one position
 * that the small readers move forward only on success, and it gives up at the first mismatch.
 */
#include "game/core/util/LocalDateTime.h"

#include <fmt/format.h>

#include <cctype>

namespace game {

using namespace std::chrono;

LocalDateTime LocalDateTime::FromLocal(Local local, minutes offset) {
    // Local time is UTC plus the offset, so 08:40 at +02:00 is kept as 06:40 UTC.
    return {Instant{local.time_since_epoch()} - offset, offset};
}

LocalDateTime LocalDateTime::FromLocal(int year, unsigned month, unsigned day, int hour, int minute, int second,
                                       minutes offset) {
    // The time fields are plain sums with no range check: hour 24 lands on 00:00 of the next day.
    const local_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return FromLocal(Local{date} + hours{hour} + minutes{minute} + seconds{second}, offset);
}

LocalDateTime LocalDateTime::StartOfDay() const { return FromLocal(Local{LocalDate()}, _offset); }

std::string LocalDateTime::ToIso8601() const {
    const Local local = LocalTime();
    // Rounding down, not toward zero, keeps the time of day non-negative for dates before 1970.
    const local_days date = floor<days>(local);
    const year_month_day ymd{date};
    const hh_mm_ss<Ticks> clock{local - date};
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                                   static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                                   clock.hours().count(), clock.minutes().count(), clock.seconds().count());
    int64_t fraction = clock.subseconds().count();
    if (fraction != 0) {
        // Padding to seven digits keeps the leading zeros: 500000 ticks become "0500000" and then
        // ".05". A nonzero fraction guarantees a digit that stops the trimming.
        std::string digits = fmt::format("{:07}", fraction);
        while (digits.back() == '0') digits.pop_back();
        text += '.';
        text += digits;
    }
    const int64_t off = _offset.count();
    // Splitting the magnitude keeps the sign in one place: -90 minutes gives 1 and 30, written
    // "-01:30".
    const int64_t magnitude = off < 0 ? -off : off;
    text += fmt::format("{}{:02}:{:02}", off < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return text;
}

namespace {

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, size_t& pos, size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::ParseIso8601(std::string_view text, minutes offsetIfMissing) {
    size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, mo) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, d) || !Expect(text, pos, 'T') ||
        !Digits(text, pos, 2, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, mi) ||
        !Expect(text, pos, ':') || !Digits(text, pos, 2, s))
        return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() knows month lengths and leap years, so 30 February fails here. A leap second written as
    // 60 is refused too.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;

    int64_t ticks = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int64_t scale = 1'000'000;  // the first digit is a million ticks
        size_t digits = 0;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            // ".25" adds 2 * 1000000 and 5 * 100000, making 2500000 ticks. After seven digits the
            // scale is 0, so longer fractions are cut, not rounded.
            ticks += (text[pos] - '0') * scale;  // digits past the seventh are below the tick
            scale /= 10;
            ++pos;
            ++digits;
        }
        if (digits == 0) return std::nullopt;
    }

    minutes offset = offsetIfMissing;
    if (pos < text.size()) {
        if (text[pos] == 'Z') {
            ++pos;
            offset = minutes{0};
        } else if (text[pos] == '+' || text[pos] == '-') {
            const bool negative = text[pos] == '-';
            ++pos;
            int oh = 0, om = 0;
            if (!Digits(text, pos, 2, oh) || !Expect(text, pos, ':') || !Digits(text, pos, 2, om)) return std::nullopt;
            if (oh > 14 || om > 59) return std::nullopt;
            // The sign covers hours and minutes together, so "-01:30" is -90.
            offset = minutes{(negative ? -1 : 1) * (oh * 60 + om)};
        } else {
            return std::nullopt;
        }
    }
    // Leftover text, such as anything after "Z", rejects the whole stamp.
    if (pos != text.size()) return std::nullopt;

    const Local local = Local{local_days{ymd}} + hours{h} + minutes{mi} + seconds{s} + Ticks{ticks};
    return FromLocal(local, offset);
}

}  // namespace game
