#include "game/services/AnalyticsBase.h"

#include <string>

#include "game/core/util/UtilsLog.h"

namespace game {

void AnalyticsBase::Init() { _isInit = true; }

void AnalyticsBase::LogEvent(std::string_view EventName, const AnalyticsInfo* info) {
    // Built only when the log is on: a battle logs events every few frames.
    if (!UtilsLog::isDebug) return;
    std::string line = "打点事件：";
    line.append(EventName);
    line.append(" --- 打点参数：");
    if (info)
        engine::AnalyticsStore::AppendJson(line, info);
    else
        line.append("无");
    UtilsLog::Log(line);
}

}  // namespace game
