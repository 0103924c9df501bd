/*
 * Starts the attribution tracker with the build's key, and passes each event on to it once the
 * base class has handled the log line.
 */
#include "game/services/AttributionAnalytics.h"

#include "engine/platform/analytics/AttributionTracker.h"

namespace game {

const std::string_view AttributionAnalytics::kServiceKey = SPIREWARDEN_ATTRIBUTION_KEY;

void AttributionAnalytics::Init() {
    _isInit = true;
    engine::AttributionTracker::Init(kServiceKey, "");
    engine::AttributionTracker::Start();
}

void AttributionAnalytics::LogEvent(std::string_view EventName, const AnalyticsInfo* info) {
    AnalyticsBase::LogEvent(EventName, info);
    // One shared empty list stands in for a null info.
    static const AnalyticsInfo kNone;
    engine::AttributionTracker::SendEvent(EventName, info ? *info : kNone);
}

}  // namespace game
