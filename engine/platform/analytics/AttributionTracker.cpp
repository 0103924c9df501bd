/*
 * Passes attribution events to the shared AnalyticsStore beside two process-wide flags, which
 * SendEvent does not consult, so an event is recorded whether or not Init and Start have run.
 */
#include "engine/platform/analytics/AttributionTracker.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
struct AttributionTrackerState {
    bool initialised = false;
    bool started = false;
};
AttributionTrackerState& AttributionState() {
    static AttributionTrackerState state;
    return state;
}
}  // namespace

void AttributionTracker::Init(std::string_view key, std::string_view /*appId*/) {
    if (key.empty()) Log::Warning("attribution analytics set up without a service key; events are kept locally only");
    AttributionState().initialised = true;
}

// Start before Init leaves started() false, and a later Init does not change that; Start must be
// called again.
void AttributionTracker::Start() { AttributionState().started = AttributionState().initialised; }

bool AttributionTracker::started() { return AttributionState().started; }

void AttributionTracker::SendEvent(std::string_view name, const AnalyticsParams& params) {
    AnalyticsStore::Get().Record(kService, name, &params);
}

void AttributionTracker::ResetForTests() { AttributionState() = AttributionTrackerState{}; }

}  // namespace engine
