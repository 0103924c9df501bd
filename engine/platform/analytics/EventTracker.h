#pragma once
// The event analytics service: named events with optional text parameters, each recorded as a
// row of the local analytics database under the service name "event". Events logged before
// Start are recorded too, as the service queues them until it runs.
#include <string>
#include <string_view>

#include "engine/platform/analytics/AnalyticsStore.h"

namespace engine {

class EventTracker {
public:
    static constexpr const char* kService = "event";

    enum class LogLevel { Verbose, Debug, Info, Warning, Error, None };
    struct Settings {
        bool crashReporting = true;
        bool ownLogging = false;
        LogLevel logLevel = LogLevel::Verbose;
        bool messaging = false;
    };

    static void Configure(const Settings& settings);
    static void Start(std::string_view key);
    static bool started();
    static const Settings& settings();

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, const AnalyticsParams& params);

    /// Back to not started with default settings (tests).
    static void ResetForTests();
};

}  // namespace engine
