#include "app/PlayPolicy.h"

#include <algorithm>
#include <array>

#include "game/skills/mana/SpellPatterns.h"

namespace app {

namespace {

// Skill IDs a greedy player takes first, best first: weapons that add a new source of damage,
// then the cards that multiply every shot, then the ones that keep the tower standing. A card
// not listed ranks after every listed one, by its table order.
constexpr std::array<int32_t, 36> kCardPreference = {
    110, 101, 80, 90, 50, 70, 60, 96, 86, 87, 111, 114, 12, 1, 2, 40, 30, 21, 22, 82, 91, 93,
    31, 32, 23, 43, 6, 7, 13, 4, 112, 11, 5, 81, 92, 3};

// Draws made by hand from the generator's words, not through the <random> distributions, whose
// algorithms each standard library picks for itself: one seed plays the same run on the desktop
// and in the browser build.
size_t PolicyDrawBelow(std::mt19937& random, size_t count) {
    const uint32_t bound = static_cast<uint32_t>(count);
    const uint32_t limit = static_cast<uint32_t>(0x100000000ull - (0x100000000ull % bound));  // 0 means "all"
    for (;;) {
        const uint32_t word = random();
        if (limit == 0 || word < limit) return word % bound;
    }
}

bool PolicyCoinToss(std::mt19937& random) { return (random() >> 31) != 0; }

// The stats of the upgrades panel, in the order a greedy player raises them.
const std::vector<std::string> kUpgradeOrder = {"ATK", "HP", "ASP", "HR", "ARA", "CRI", "CRF", "Bonus"};

size_t Rank(int32_t id) {
    const auto it = std::find(kCardPreference.begin(), kCardPreference.end(), id);
    return static_cast<size_t>(it - kCardPreference.begin());
}

}  // namespace

std::optional<PlayPolicy> PlayPolicy::Named(std::string_view name, uint32_t seed) {
    if (name == "first") return PlayPolicy(Kind::first, seed);
    if (name == "greedy") return PlayPolicy(Kind::greedy, seed);
    if (name == "random") return PlayPolicy(Kind::random, seed);
    return std::nullopt;
}

const char* PlayPolicy::Names() { return "first, greedy, random"; }

std::string_view PlayPolicy::name() const {
    switch (_kind) {
        case Kind::first: return "first";
        case Kind::greedy: return "greedy";
        case Kind::random: return "random";
    }
    return "first";
}

size_t PlayPolicy::ChooseCard(const std::vector<game::SkillBean>& offered) {
    if (offered.empty()) return 0;
    switch (_kind) {
        case Kind::first:
            return 0;
        case Kind::greedy: {
            size_t best = 0;
            for (size_t i = 1; i < offered.size(); ++i)
                if (Rank(offered[i].ID) < Rank(offered[best].ID)) best = i;
            return best;
        }
        case Kind::random:
            return PolicyDrawBelow(_rng, offered.size());
    }
    return 0;
}

const game::SpellPattern* PlayPolicy::ChooseSpell(float mana) {
    if (!CastsSpells()) return nullptr;
    std::array<const game::SpellPattern*, 8> paid{};
    size_t count = 0;
    for (const game::SpellPattern& spell : game::SpellPatterns::All())
        if (static_cast<float>(spell.mManaCoast) <= mana && count < paid.size()) paid[count++] = &spell;
    if (count == 0) return nullptr;
    if (_kind == Kind::greedy)
        return *std::max_element(paid.begin(), paid.begin() + count,
                                 [](const auto* a, const auto* b) { return a->mManaCoast < b->mManaCoast; });
    if (!PolicyCoinToss(_rng)) return nullptr;
    return paid[PolicyDrawBelow(_rng, count)];
}

bool PlayPolicy::SpendsNow() {
    switch (_kind) {
        case Kind::first: return false;
        case Kind::greedy: return true;
        case Kind::random: return PolicyCoinToss(_rng);
    }
    return false;
}

std::vector<std::string> PlayPolicy::UpgradeOrder() {
    std::vector<std::string> rows = kUpgradeOrder;
    if (_kind == Kind::random)
        for (size_t i = rows.size(); i > 1; --i) std::swap(rows[i - 1], rows[PolicyDrawBelow(_rng, i)]);
    return rows;
}

}  // namespace app
