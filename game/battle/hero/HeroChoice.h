#pragma once
// The hero the player took into battle, as the profile holds it: its level and its Hero row.
#include <cstdint>

namespace game {

struct HeroBean;

class HeroChoice {
public:
    /// The chosen hero's level (at least 1: a profile without hero records plays level 1).
    static int32_t Level();
    /// The chosen hero's current Hero row (row start + level - 2); the first row when the
    /// profile names no held hero. Nullptr only when the Hero table is empty.
    static const HeroBean* Row();
};

}  // namespace game
