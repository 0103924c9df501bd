#include "game/core/util/LocalClock.h"

#include "engine/core/Clock.h"
#include "engine/core/Time.h"

#include <ctime>

namespace game {

LocalClock::Source& LocalClock::Installed() {
    static Source source;
    return source;
}

namespace {
LocalDateTime FromEngine(const engine::LocalDateTime& now) {
    return LocalDateTime{std::chrono::floor<LocalDateTime::Ticks>(now.utc), std::chrono::minutes{now.utcOffsetMinutes}};
}
}  // namespace

LocalDateTime LocalClock::Now() {
    // Without a source of its own the game reads the engine's calendar, which is the device
    // clock unless the console (or a test) has moved it.
    const Source& source = Installed();
    return source ? source() : FromEngine(engine::Time::Now());
}

void LocalClock::SetSource(Source source) { Installed() = std::move(source); }

void LocalClock::UseCalendar(const engine::ICalendarClock& calendar) {
    SetSource([&calendar] { return FromEngine(calendar.Now()); });
}

LocalDateTime LocalClock::SystemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm parts{};
    long offsetSeconds = 0;
    // tm_gmtoff is the zone's offset at this instant, summer time included (POSIX, Android, iOS).
    localtime_r(&seconds, &parts);
    offsetSeconds = parts.tm_gmtoff;
    return {floor<LocalDateTime::Ticks>(now), minutes{offsetSeconds / 60}};
}

}  // namespace game
