#pragma once
// Draws a gesture the way a hurried hand does: tilted, stretched, corners misplaced and cut,
// the line wobbling, a closed shape not quite closed or overshooting its start. The game makes
// its recogniser templates and its own test strokes this way, from the ideal shapes alone.
// The same seed draws the same strokes.
#include <cstdint>
#include <random>
#include <vector>

#include "game/skills/mana/GestureShape.h"

namespace game {

class StrokeJitter {
public:
    struct Style {
        float tiltDegrees = 10.0f;   // uniform in ±
        float stretch = 0.12f;       // spread of the log scale on each axis
        float shear = 0.10f;         // uniform in ±
        float cornerWobble = 0.10f;  // spread of each corner, in stroke radii
        float wobble = 0.04f;        // amplitude of the slow waver along the line, in stroke radii
        float cornerCut = 0.05f;     // up to this share of the path is smoothed over
        float closureGap = 0.06f;    // closed shapes end up to this share of the path short or long
    };

    StrokeJitter(uint32_t seed, const Style& style);

    /// A sloppy stroke of `shape` (about 96 points, unit radius, y up).
    std::vector<engine::Vector2> Draw(const GestureShape& shape);
    /// The shape itself, traced evenly (the careful drawing).
    static std::vector<engine::Vector2> Trace(const GestureShape& shape);

private:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_random); }
    float Normal(float spread) { return std::normal_distribution<float>(0.0f, spread)(_random); }

    std::mt19937 _random;
    Style _style;
};

}  // namespace game
