/*
 * Turns a damage source into its console name by using the enum value as an index, so the names
 * must keep the enum's order.
 */
#include "game/core/flow/RunDamageRecord.h"

namespace game {

std::string_view RunDamageRecord::Name(DamageSource source) {
    static constexpr std::string_view names[kSources] = {"shot",  "ring",      "side",  "rebound",
                                                         "bomb",  "shower",    "blackhole", "field",
                                                         "triangle", "orb", "shockwave", "spell"};
    // Count gives 12, and a negative value wraps to a huge index, so both yield "unknown".
    const auto i = static_cast<size_t>(source);
    return i < kSources ? names[i] : std::string_view("unknown");
}

}  // namespace game
