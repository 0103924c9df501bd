#pragma once
// The game's log. Lines are "[APP]:" followed by the message and are only written while
// isDebug is on; it starts off and nothing in the game turns it on (the developer does).
#include <atomic>
#include <string_view>

namespace game {

class UtilsLog {
public:
    static inline std::atomic<bool> isDebug{false};

    static void Log(std::string_view msg);
    static void LogWarning(std::string_view msg);
    static void LogError(std::string_view msg);
};

}  // namespace game
