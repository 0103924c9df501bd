#pragma once
// The install-attribution analytics service: events sent with a parameter map, each recorded
// as a row of the local analytics database under the service name "attribution".
#include <string>
#include <string_view>

#include "engine/platform/analytics/AnalyticsStore.h"

namespace engine {

class AttributionTracker {
public:
    static constexpr const char* kService = "attribution";

    static void Init(std::string_view key, std::string_view appId);
    static void Start();
    static bool started();

    static void SendEvent(std::string_view name, const AnalyticsParams& params);

    /// Back to not initialised (tests).
    static void ResetForTests();
};

}  // namespace engine
