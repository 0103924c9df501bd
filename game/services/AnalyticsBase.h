#pragma once
// The base of the two analytics back-ends: a start flag and the one log line every event gets.
#include <string_view>

#include "engine/platform/analytics/AnalyticsStore.h"

namespace game {

/// An event's parameters: key and text, in the order they were added.
using AnalyticsInfo = engine::AnalyticsParams;

class AnalyticsBase {
public:
    virtual ~AnalyticsBase() = default;

    bool isInit() const { return _isInit; }

    virtual void Init();
    /// Writes "打点事件：<name> --- 打点参数：<parameters>" to the game's log; `info` may be absent.
    virtual void LogEvent(std::string_view EventName, const AnalyticsInfo* info);

protected:
    bool _isInit = false;
};

}  // namespace game
