#pragma once
// The menus' analytics calls by event name and parameter texts ("LogEventShop_GetReward_Gold",
// {"600"}). The analytics catalogue sets `sink` when it starts; with none the call is dropped.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class MetaAnalytics {
public:
    using Sink = std::function<void(std::string_view event, const std::vector<std::string>& params)>;
    static inline Sink sink;

    static void Log(std::string_view event, std::vector<std::string> params = {}) {
        if (sink) sink(event, params);
    }
};

}  // namespace game
