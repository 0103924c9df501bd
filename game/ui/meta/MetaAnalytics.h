#pragma once
// The menus' analytics calls by event name and parameter texts ("LogEventShop_GetReward_Gold",
// {"600"}), handed to the analytics catalogue (SDKManager) when the game has one; tools and
// tests that start none drop them. `sink`, when set, hears every call first (tests read it).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class MetaAnalytics {
public:
    using Sink = std::function<void(std::string_view event, const std::vector<std::string>& params)>;
    static inline Sink sink;

    static void Log(std::string_view event, std::vector<std::string> params = {});
};

}  // namespace game
