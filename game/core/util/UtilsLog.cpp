/*
 * Prefixes messages and forwards them to PlatformLog at one of three levels, doing nothing while
 * isDebug is off.
 */
#include "game/core/util/UtilsLog.h"

#include <string>

#include "game/core/util/PlatformLog.h"

namespace game {

namespace {

void Write(PlatformLogLevel level, std::string_view msg) {
    if (!UtilsLog::isDebug.load(std::memory_order_relaxed)) return;
    std::string line;
    // Six is the length of the prefix, so one reservation covers both appends.
    line.reserve(6 + msg.size());
    line.append("[APP]:").append(msg);
    PlatformLog::Write(level, line);
}

}  // namespace

void UtilsLog::Log(std::string_view msg) { Write(PlatformLogLevel::Normal, msg); }
void UtilsLog::LogWarning(std::string_view msg) { Write(PlatformLogLevel::Warning, msg); }
void UtilsLog::LogError(std::string_view msg) { Write(PlatformLogLevel::Error, msg); }

}  // namespace game
