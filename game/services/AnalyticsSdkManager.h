#pragma once
// Hands every event to both analytics back-ends, the event back-end first.
#include <memory>
#include <string_view>

#include "game/core/util/Singleton.h"
#include "game/services/AttributionAnalytics.h"
#include "game/services/EventAnalytics.h"

namespace game {

class AnalyticsSdkManager : public Singleton<AnalyticsSdkManager> {
    friend class Singleton<AnalyticsSdkManager>;

public:
    std::unique_ptr<EventAnalytics> _Sdk;
    std::unique_ptr<AttributionAnalytics> _appSdk;
    bool isInit = false;

    /// First call only: the "Analytics" object that survives scene loads, then both back-ends
    /// started (event back-end first).
    void InitData();
    void LogEvent(std::string_view EventName, const AnalyticsInfo* info);

private:
    AnalyticsSdkManager() = default;
    // An event raised before the start still reaches both services (they keep it until they run).
    void MakeBackends();
};

}  // namespace game
