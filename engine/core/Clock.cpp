/*
 * Converts between UTC time points with an offset and local calendar dates, reads and writes them
 * as ISO 8601 text, and provides two calendars. Both directions go through a count of days since
 * 1970-01-01 plus microseconds within the day. One calendar reads the system time; the other
 * starts at a chosen moment and advances with an engine clock.
 */
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace engine {
namespace {
// Days from 1970-01-01 for a civil date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the end. For 1970-01-01 this gives year 1969, day 306, and a final result of 0.
    y -= m <= 2;
    // Subtracting 399 first makes the division round down for negative years; an era is 400 years,
    // or 146097 days.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
// The inverse of DaysFromCivil. Day 0 becomes day 306 of March-based year 1969, so mp is 10, which
// maps to January, and the last line moves the year on to 1970.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}
int64_t LocalMicros(const LocalDateTime& t) {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(t.utc.time_since_epoch()).count();
    return us + int64_t(t.utcOffsetMinutes) * 60'000'000;
}
// A signed 64-bit count of nanoseconds around 1970 reaches from September 1677 to April 2262;
// these are the full years inside it.
constexpr int kMinYear = 1678, kMaxYear = 2261;
constexpr int32_t kMinOffsetMinutes = -12 * 60, kMaxOffsetMinutes = 14 * 60;
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month must already be 1 to 12, as it indexes the table.
    return m == 2 && leap ? 29 : kDays[m - 1];
}
// Plain division rounds toward zero, which would put times before 1970 on the wrong day: -1
// microsecond must fall on day -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

LocalDateTime::Fields LocalDateTime::fields() const {
    int64_t us = LocalMicros(*this);
    int64_t days = FloorDiv(us, 86'400'000'000LL);
    int64_t rest = us - days * 86'400'000'000LL;
    Fields f{};
    CivilFromDays(days, f.year, f.month, f.day);
    f.hour = static_cast<int>(rest / 3'600'000'000LL);
    f.minute = static_cast<int>(rest / 60'000'000LL % 60);
    f.second = static_cast<int>(rest / 1'000'000 % 60);
    f.millisecond = static_cast<int>(rest / 1000 % 1000);
    // Sunday is 0, so day 0 gives 4. Adding 7 keeps negative days in range: day -1 gives 3, a
    // Wednesday.
    f.dayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    return f;
}

int64_t LocalDateTime::localDayNumber() const {
    return FloorDiv(LocalMicros(*this), 86'400'000'000LL) + 719162;  // days from 0001-01-01
}

std::string LocalDateTime::ToIso8601() const {
    Fields f = fields();
    int64_t us = LocalMicros(*this);
    // The remainder is in microseconds, so the seventh digit is always 0: a quarter second prints
    // as 2500000.
    int64_t ticks = (us - FloorDiv(us, 1'000'000) * 1'000'000) * 10;  // 100 ns units
    int off = utcOffsetMinutes;
    char sign = off < 0 ? '-' : '+';
    // The sign is taken off first so hours and minutes both print positive: -90 becomes -01:30.
    if (off < 0) off = -off;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", f.year, f.month, f.day, f.hour,
                       f.minute, f.second, ticks, sign, off / 60, off % 60);
}

bool LocalDateTime::TryParseIso8601(const std::string& text, LocalDateTime& out, int32_t defaultOffset,
                                    std::string* why) {
    // Used for text that is well formed but impossible. Malformed text returns false without
    // touching why, so a caller that wants to tell them apart passes an empty string. On failure
    // out stays unchanged.
    auto refuse = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    // The zeros are the defaults for parts left out: a date alone means midnight.
    int y, mo, d, h = 0, mi = 0, s = 0, consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &consumed) != 3) return false;
    size_t pos = static_cast<size_t>(consumed);
    double frac = 0;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        int n = 0;
        if (std::sscanf(text.c_str() + pos + 1, "%2d:%2d%n", &h, &mi, &n) != 2) return false;
        pos += 1 + static_cast<size_t>(n);
        if (pos < text.size() && text[pos] == ':') {
            if (std::sscanf(text.c_str() + pos + 1, "%2d%n", &s, &n) != 1) return false;
            pos += 1 + static_cast<size_t>(n);
            if (pos < text.size() && text[pos] == '.') {
                size_t start = pos;
                ++pos;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
                if (pos == start + 1) return false;
                frac = std::stod("0" + text.substr(start, pos - start));
            }
        }
    }
    int32_t offset = defaultOffset;
    if (pos < text.size()) {
        if (text[pos] == 'Z' && pos + 1 == text.size()) {
            offset = 0;
        } else if ((text[pos] == '+' || text[pos] == '-') && pos + 6 == text.size() && text[pos + 3] == ':') {
            int oh, om;
            if (std::sscanf(text.c_str() + pos + 1, "%2d:%2d", &oh, &om) != 2) return false;
            // The sign covers the minutes too: -03:30 is -210.
            offset = (oh * 60 + om) * (text[pos] == '-' ? -1 : 1);
            // The zones of the world lie from 12 hours behind UTC to 14 ahead.
            if (oh < 0 || om < 0 || om > 59 || offset < kMinOffsetMinutes || offset > kMaxOffsetMinutes)
                return refuse("the offset " + text.substr(pos) + " is not one of a time zone (-12:00 to +14:00)");
        } else {
            return false;
        }
    }
    // Second 60 is let through for leap seconds; the sum below carries it into the next minute.
    if (mo < 1 || mo > 12 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return false;
    if (d < 1 || d > DaysInMonth(y, mo))
        return refuse(fmt::format("{:04}-{:02} has no day {}", y, mo, d));
    // The time point counts nanoseconds: beyond these years it would wrap, not clamp.
    if (y < kMinYear || y > kMaxYear)
        return refuse(fmt::format("the year {} is outside what the clock holds ({} to {})", y, kMinYear, kMaxYear));
    int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // The fraction is rounded to microseconds and may carry: .9999999 adds a full second.
    int64_t localUs = days * 86'400'000'000LL + (int64_t(h) * 3600 + mi * 60 + s) * 1'000'000LL +
                      static_cast<int64_t>(frac * 1e6 + 0.5);
    // Local time is UTC plus offset, so 08:00+01:00 is stored as 07:00 UTC.
    int64_t utcUs = localUs - int64_t(offset) * 60'000'000;
    out.utc = std::chrono::system_clock::time_point(std::chrono::microseconds(utcUs));
    out.utcOffsetMinutes = offset;
    return true;
}

LocalDateTime SystemCalendarClock::Now() const {
    LocalDateTime t;
    t.utc = std::chrono::system_clock::now();
    std::time_t tt = std::chrono::system_clock::to_time_t(t.utc);
    std::tm local{};
    localtime_r(&tt, &local);
    // The offset is the one in force at this instant, daylight saving included.
    t.utcOffsetMinutes = static_cast<int32_t>(local.tm_gmtoff / 60);
    return t;
}

LocalDateTime OffsetCalendarClock::Now() const {
    // The copy keeps the starting offset, so the result never switches to or from daylight saving.
    // While _clock stands still, so does this calendar.
    LocalDateTime t = _start;
    auto elapsed = std::chrono::duration<double>(_clock->Now() - _startTick);
    t.utc += std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
    return t;
}

}  // namespace engine
