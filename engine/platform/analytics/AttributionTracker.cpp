#include "engine/platform/analytics/AttributionTracker.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
struct TrackerState {
    bool initialised = false;
    bool started = false;
};
TrackerState& State() {
    static TrackerState state;
    return state;
}
}  // namespace

void AttributionTracker::Init(std::string_view key, std::string_view /*appId*/) {
    if (key.empty()) Log::Warning("attribution analytics set up without a service key; events are kept locally only");
    State().initialised = true;
}

void AttributionTracker::Start() { State().started = State().initialised; }

bool AttributionTracker::started() { return State().started; }

void AttributionTracker::SendEvent(std::string_view name, const AnalyticsParams& params) {
    AnalyticsStore::Get().Record(kService, name, &params);
}

void AttributionTracker::ResetForTests() { State() = TrackerState{}; }

}  // namespace engine
