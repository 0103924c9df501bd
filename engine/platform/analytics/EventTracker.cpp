#include "engine/platform/analytics/EventTracker.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
struct TrackerState {
    EventTracker::Settings settings;
    bool started = false;
};
TrackerState& State() {
    static TrackerState state;
    return state;
}
}  // namespace

void EventTracker::Configure(const Settings& settings) { State().settings = settings; }

void EventTracker::Start(std::string_view key) {
    if (key.empty()) Log::Warning("event analytics started without a service key; events are kept locally only");
    State().started = true;
}

bool EventTracker::started() { return State().started; }
const EventTracker::Settings& EventTracker::settings() { return State().settings; }

void EventTracker::LogEvent(std::string_view name) { AnalyticsStore::Get().Record(kService, name, nullptr); }

void EventTracker::LogEvent(std::string_view name, const AnalyticsParams& params) {
    AnalyticsStore::Get().Record(kService, name, &params);
}

void EventTracker::ResetForTests() { State() = TrackerState{}; }

}  // namespace engine
