#include "game/skills/mana/SpellPatterns.h"

namespace game {
namespace {
// The tutorial's two lessons teach the first two (their spells are mana01 and Mana02).
constexpr SpellPattern kPatterns[] = {
    {"circle", EffctType::mana01, 20},
    {"triangle", EffctType::Mana02, 30},
    {"star", EffctType::Mana03, 50},
};
}  // namespace

std::span<const SpellPattern> SpellPatterns::All() { return kPatterns; }

const SpellPattern* SpellPatterns::Find(std::string_view id) {
    for (const SpellPattern& p : kPatterns)
        if (p.mId == id) return &p;
    return nullptr;
}

}  // namespace game
