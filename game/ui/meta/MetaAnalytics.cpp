/*
 * Turns an event name and its text parameters into a typed call on SDKManager. Log offers the call
 * to the sink, then looks the name up in four tables, one for each parameter shape: none, one int,
 * two ints, or two int lists. The table that holds the name decides how the texts are parsed, so
 * an event has to be listed under the shape of its SDKManager method. The first match makes the
 * call and ends the search.
 */
#include "game/ui/meta/MetaAnalytics.h"

#include <charconv>

#include "game/core/flow/DataManager.h"
#include "game/core/util/PlatformLog.h"
#include "game/services/SDKManager.h"

namespace game {

namespace {

// A missing parameter, a text that does not start with a number and a number too large for int all
// give 0, because from_chars then leaves value as it was. Trailing text is ignored: "12x" gives
// 12.
int Whole(const std::vector<std::string>& params, size_t i) {
    int value = 0;
    if (i < params.size()) std::from_chars(params[i].data(), params[i].data() + params[i].size(), value);
    return value;
}

// Splits a comma-separated list, keeping positions: "3,,7" gives 3, 0, 7, so a bad or empty part
// becomes 0 and does not shift the ones behind it. A comma at the very end adds nothing: "5,"
// gives just 5.
std::vector<int> Wholes(const std::vector<std::string>& params, size_t i) {
    std::vector<int> out;
    if (i >= params.size()) return out;
    std::string_view text = params[i];
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        int value = 0;
        std::from_chars(part.data(), part.data() + part.size(), value);
        out.push_back(value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

}  // namespace

void MetaAnalytics::Log(std::string_view event, std::vector<std::string> params) {
    // Comes before the SDK test, so the sink also hears calls when no SDK runs, and names that no
    // table knows.
    if (sink) sink(event, params);
    SDKManager* sdk = DataManager::_SDKManager.Get();
    if (!sdk) return;
    using S = SDKManager;
    struct Plain {
        std::string_view name;
        void (S::*call)();
    };
    // The name is matched as text, so it must equal the caller's string exactly; a method renamed
    // in SDKManager does not change what callers pass.
    static constexpr Plain plain[] = {
        {"LogEventDevelop_BtnClick_Unlock200", &S::LogEventDevelop_BtnClick_Unlock200},
        {"LogEventDevelop_BtnClick_Unlock800", &S::LogEventDevelop_BtnClick_Unlock800},
        {"LogEventDevelop_BtnClick_Unlock1500", &S::LogEventDevelop_BtnClick_Unlock1500},
        {"LogEventDevelop_BtnClick_Refresh", &S::LogEventDevelop_BtnClick_Refresh},
        {"LogEventShop_BtnClick_AD_Chest", &S::LogEventShop_BtnClick_AD_Chest},
        {"LogEventShop_BtnClick_GemChest_150", &S::LogEventShop_BtnClick_GemChest_150},
        {"LogEventShop_BtnClick_GemChest_1200", &S::LogEventShop_BtnClick_GemChest_1200},
    };
    struct One {
        std::string_view name;
        void (S::*call)(int);
    };
    static constexpr One one[] = {
        {"LogEventDevelop_Levelup_Damage", &S::LogEventDevelop_Levelup_Damage},
        {"LogEventDevelop_Levelup_ATSP", &S::LogEventDevelop_Levelup_ATSP},
        {"LogEventDevelop_Levelup_ATR", &S::LogEventDevelop_Levelup_ATR},
        {"LogEventDevelop_Levelup_Health", &S::LogEventDevelop_Levelup_Health},
        {"LogEventDevelop_Levelup_CRC", &S::LogEventDevelop_Levelup_CRC},
        {"LogEventDevelop_Levelup_Bonus", &S::LogEventDevelop_Levelup_Bonus},
        {"LogEventDevelop_Levelup_HR", &S::LogEventDevelop_Levelup_HR},
        {"LogEventDevelop_Levelup_CRF", &S::LogEventDevelop_Levelup_CRF},
        {"LogEventShop_BtnClick_Gold", &S::LogEventShop_BtnClick_Gold},
        {"LogEventShop_GetReward_Gold", &S::LogEventShop_GetReward_Gold},
        {"LogEventShop_BtnClick_Gem", &S::LogEventShop_BtnClick_Gem},
        {"LogEventShop_GetReward_Gem", &S::LogEventShop_GetReward_Gem},
    };
    struct Two {
        std::string_view name;
        void (S::*call)(int, int);
    };
    static constexpr Two two[] = {
        {"LogEventHero_BtnClick_Levelup", &S::LogEventHero_BtnClick_Levelup},
        {"LogEventHero_BtnClick_Use", &S::LogEventHero_BtnClick_Use},
    };
    struct Cards {
        std::string_view name;
        void (S::*call)(std::span<const int>, std::span<const int>);
    };
    static constexpr Cards cards[] = {
        {"LogEventShop_GetReward_AD_Chest", &S::LogEventShop_GetReward_AD_Chest},
        {"LogEventShop_GetReward_GemChest_150", &S::LogEventShop_GetReward_GemChest_150},
        {"LogEventShop_GetReward_GemChest_1200", &S::LogEventShop_GetReward_GemChest_1200},
    };
    for (const Plain& e : plain)
        if (e.name == event) return (sdk->*e.call)();
    for (const One& e : one)
        if (e.name == event) return (sdk->*e.call)(Whole(params, 0));
    for (const Two& e : two)
        if (e.name == event) return (sdk->*e.call)(Whole(params, 0), Whole(params, 1));
    for (const Cards& e : cards)
        if (e.name == event) {
            // Named vectors, because the method takes spans, which own nothing; the numbers have
            // to stay alive until the call returns. Ids and counts pair up by position, and their
            // lengths are not compared here.
            const std::vector<int> ids = Wholes(params, 0);
            const std::vector<int> counts = Wholes(params, 1);
            return (sdk->*e.call)(ids, counts);
        }
    // Reached with an SDK present and a name in none of the tables; without an SDK an unknown name
    // is dropped silently.
    PlatformLog::LogError("MetaAnalytics: no analytics event named " + std::string(event));
}

}  // namespace game
