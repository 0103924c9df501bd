#pragma once
// The back-end for the event analytics service. Its key is a build setting.
#include <string_view>

#include "game/services/AnalyticsBase.h"

namespace game {

class EventAnalytics : public AnalyticsBase {
public:
    /// 20 capital letters and digits.
    static const std::string_view kServiceKey;

    void Init() override;
    /// The base log line, then the service's event call: with the map when it has entries,
    /// with the name only otherwise.
    void LogEvent(std::string_view EventName, const AnalyticsInfo* info) override;
};

}  // namespace game
