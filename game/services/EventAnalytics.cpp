/*
 * Configures and starts the event tracker, and sends it each event after the base class has
 * handled the log line.
 */
#include "game/services/EventAnalytics.h"

#include "engine/platform/analytics/EventTracker.h"

namespace game {

const std::string_view EventAnalytics::kServiceKey = SPIREWARDEN_EVENT_ANALYTICS_KEY;

void EventAnalytics::Init() {
    _isInit = true;
    engine::EventTracker::Settings settings;
    settings.crashReporting = true;
    settings.ownLogging = false;
    settings.logLevel = engine::EventTracker::LogLevel::Verbose;
    settings.messaging = false;
    // Configure comes before Start, so the tracker starts with these settings.
    engine::EventTracker::Configure(settings);
    engine::EventTracker::Start(kServiceKey);
}

void EventAnalytics::LogEvent(std::string_view EventName, const AnalyticsInfo* info) {
    AnalyticsBase::LogEvent(EventName, info);
    // SDKManager passes an empty list for an event without parameters, so empty is treated like
    // null.
    if (info && !info->empty())
        engine::EventTracker::LogEvent(EventName, *info);
    else
        engine::EventTracker::LogEvent(EventName);
}

}  // namespace game
