#pragma once
// The game's stroke recogniser: the engine's gesture matcher taught every common gesture from
// shapes the game draws itself. The spell shapes answer with their pattern; every other gesture
// (a rectangle, a check mark, an x, …) is taught as what a spell is not, so that drawing one
// gives the empty result instead of the nearest spell.
//
// Strokes come in the game's reference coordinates, y up. Orientation counts within a tilt of
// `maxRotationDegrees`: a triangle stands on its base (one drawn upside down is no spell), and
// circles and stars are the same shape in every orientation anyway.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/input/gesture/GestureRecognizer.h"
#include "game/skills/mana/RecognitionResult.h"

namespace game {

class SpellRecognizer {
public:
    struct Settings {
        engine::GestureRecognizer::Method method = engine::GestureRecognizer::Method::Warped;
        float maxRotationDegrees = 30.0f;
        float minPathLength = 60.0f;  // reference units: shorter is a tap, not a drawing
        // From the game's own sloppy drawings of the spells (StrokeJitter, default style, a seed
        // the templates do not use): a quarter above the farthest of 900 such strokes (0.54), and a
        // quarter above their largest best-to-runner-up ratio (0.78), capped below a tie.
        float maxDistance = 0.67f;
        float maxAmbiguity = 0.97f;
        int32_t sloppyCopies = 6;     // jittered drawings of each shape besides the careful one
        uint32_t seed = 20240611;
    };

    SpellRecognizer();
    explicit SpellRecognizer(const Settings& settings);

    /// Allocates nothing; not for two threads at once.
    RecognitionResult Recognize(std::span<const engine::Vector2> stroke) const;

    /// The default settings, with the thresholds the game uses.
    static Settings Defaults();
    const engine::GestureRecognizer& recognizer() const { return _recognizer; }
    /// The gesture name a label stands for (the engine result's label).
    std::string_view GestureName(int32_t label) const;

private:
    engine::GestureRecognizer _recognizer;
    std::vector<const SpellPattern*> _patternByLabel;  // null for the gestures that are no spell
};

}  // namespace game
