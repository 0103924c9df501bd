#pragma once
// How the built-in player decides what a person would: which of the offered cards to take,
// whether to draw spells, whether to spend the run's coins on upgrades between runs.
//   first   the first card, no spells, no spending (the demo plays this way);
//   greedy  a fixed preference order of cards, spells when mana allows, coins into upgrades;
//   random  a seeded draw among the offered cards, spells and upgrades on a coin toss.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/SkillBean.h"

namespace app {

class PlayPolicy {
public:
    enum class Kind { first, greedy, random };

    /// The policy named `name`, or nothing for a name no policy has.
    static std::optional<PlayPolicy> Named(std::string_view name, uint32_t seed);
    /// The names accepted by Named, for messages: "first, greedy, random".
    static const char* Names();

    explicit PlayPolicy(Kind kind, uint32_t seed = 0) : _kind(kind), _rng(seed) {}

    Kind kind() const { return _kind; }
    std::string_view name() const;

    /// Slot (0-based, in screen order) of the card to take among `offered` (never empty).
    size_t ChooseCard(const std::vector<game::SkillBean>& offered);
    /// Draws a spell whenever the mana pool allows one.
    bool CastsSpells() const { return _kind != Kind::first; }
    /// Asked once between two runs: spend the coins on upgrades now.
    bool SpendsNow();
    /// The upgrade rows in the order this policy buys them, each tried once per pass.
    std::vector<std::string> UpgradeOrder();

private:
    Kind _kind;
    std::mt19937 _rng;
};

}  // namespace app
