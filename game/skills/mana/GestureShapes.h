#pragma once
// The common single-stroke gestures of the unistroke literature, drawn by the game itself from
// their geometry: the shapes spells are cast with, and the shapes a player may draw that must
// not cast one.
#include <span>
#include <string_view>
#include <vector>

#include "game/skills/mana/GestureShape.h"

namespace game {

class GestureShapes {
public:
    /// Every gesture name the game can draw.
    static std::span<const std::string_view> Names();
    /// The usual ways of drawing `name` (start corner, mirror image); empty for an unknown name.
    /// Closed shapes are given once: the recogniser adds their other start points and directions.
    static std::vector<GestureShape> Drawings(std::string_view name);
};

}  // namespace game
