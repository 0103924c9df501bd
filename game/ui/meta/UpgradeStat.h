#pragma once
// What one upgradable stat is made of: its level and value fields in the profile's base stat
// block and its three columns of the develop table, looked up by the stat's code.
#include <cstdint>
#include <string_view>

namespace game {

class PlayerDamageBaseModle;
struct developBean;

struct UpgradeStat {
    std::string_view code;
    int32_t PlayerDamageBaseModle::*level;
    float PlayerDamageBaseModle::*stat;
    float developBean::*value;
    float developBean::*cost;
    /// The analytics event of a bought level.
    std::string_view levelUpEvent;

    /// The stat of `code`, or null when the game has no upgrade of that name.
    static const UpgradeStat* Find(std::string_view code);
};

}  // namespace game
