#pragma once
// The back-end for the install-attribution analytics service. Its key is a build setting.
#include <string_view>

#include "game/services/AnalyticsBase.h"

namespace game {

class AttributionAnalytics : public AnalyticsBase {
public:
    /// 22 letters and digits.
    static const std::string_view kServiceKey;

    void Init() override;
    /// The base log line, then the service's send-event call (an empty map when there is none).
    void LogEvent(std::string_view EventName, const AnalyticsInfo* info) override;
};

}  // namespace game
