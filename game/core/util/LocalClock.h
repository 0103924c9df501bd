#pragma once
// The local calendar clock the daily rules read. The real source is the device clock and its
// zone; tests, the headless runner and the automation console install their own source.
#include "game/core/util/LocalDateTime.h"

#include <functional>

namespace engine {
class ICalendarClock;
}

namespace game {

class LocalClock {
public:
    using Source = std::function<LocalDateTime()>;

    /// The installed source's reading, or else the engine's calendar (the device clock unless moved).
    static LocalDateTime Now();
    /// Installs `source`; an empty one returns to the device clock.
    static void SetSource(Source source);
    /// Reads the engine's calendar clock, which must outlive its use here.
    static void UseCalendar(const engine::ICalendarClock& calendar);
    /// The device clock: the current instant and the local zone's offset at it.
    static LocalDateTime SystemNow();

private:
    static Source& Installed();
};

}  // namespace game
