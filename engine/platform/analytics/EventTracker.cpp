/*
 * Records named events in the shared AnalyticsStore, with or without parameters, beside a settings
 * copy and a started flag that neither LogEvent overload reads.
 */
#include "engine/platform/analytics/EventTracker.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
struct EventTrackerState {
    EventTracker::Settings settings;
    bool started = false;
};
EventTrackerState& EventState() {
    static EventTrackerState state;
    return state;
}
}  // namespace

void EventTracker::Configure(const Settings& settings) { EventState().settings = settings; }

void EventTracker::Start(std::string_view key) {
    if (key.empty()) Log::Warning("event analytics started without a service key; events are kept locally only");
    EventState().started = true;
}

bool EventTracker::started() { return EventState().started; }
// The reference points into the shared state, so a later Configure or ResetForTests changes what
// its holder sees.
const EventTracker::Settings& EventTracker::settings() { return EventState().settings; }

// Null parameters are stored as an empty JSON object.
void EventTracker::LogEvent(std::string_view name) { AnalyticsStore::Get().Record(kService, name, nullptr); }

void EventTracker::LogEvent(std::string_view name, const AnalyticsParams& params) {
    AnalyticsStore::Get().Record(kService, name, &params);
}

void EventTracker::ResetForTests() { EventState() = EventTrackerState{}; }

}  // namespace engine
