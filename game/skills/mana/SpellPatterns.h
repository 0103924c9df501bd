#pragma once
// The shapes that cast spells. They are drawn by the game itself (GestureShapes), chosen to be
// easy to draw in one stroke and far apart from each other and from the other common gestures.
#include <span>
#include <string_view>

#include "game/skills/mana/SpellPattern.h"

namespace game {

class SpellPatterns {
public:
    static std::span<const SpellPattern> All();
    /// The pattern named `id`; null when no spell has that shape.
    static const SpellPattern* Find(std::string_view id);
};

}  // namespace game
