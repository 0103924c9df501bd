#pragma once
// The built-in player's hand on the drawing area: while a level is fought and the policy picks a
// spell the pool can pay, it draws that spell's shape as a hurried finger would (tilted,
// wobbling, never twice the same) through the console's `draw`, so the stroke takes the path a
// touch takes: the HUD's drawing surface, the recogniser, the mana pool.
#include <cstdint>

#include "game/skills/mana/StrokeJitter.h"

namespace game {
class GameManager;
}

namespace app {

class PlayPolicy;

class AutoSpellCaster {
public:
    explicit AutoSpellCaster(uint32_t seed);

    /// Called after every frame; returns the number of spells the pool paid for (0 or 1). Does
    /// nothing outside a running level, during the tutorial (its lessons take their own
    /// strokes) and between two looks.
    int AfterFrame(game::GameManager& gm, PlayPolicy& policy);

private:
    game::StrokeJitter _hand;
    double _nextLook = 0;
};

}  // namespace app
