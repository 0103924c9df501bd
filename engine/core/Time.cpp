/*
 * Answers Time::Now from one process-wide calendar pointer, which SetCalendar points back to the
 * system calendar on null.
 */
#include "engine/core/Time.h"

namespace engine {
namespace {
SystemCalendarClock g_systemCalendar;
const ICalendarClock* g_calendar = &g_systemCalendar;
}  // namespace

LocalDateTime Time::Now() { return g_calendar->Now(); }

void Time::SetCalendar(const ICalendarClock* calendar) { g_calendar = calendar ? calendar : &g_systemCalendar; }

}  // namespace engine
