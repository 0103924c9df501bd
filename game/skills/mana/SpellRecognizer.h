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
#include <string>
#include <string_view>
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
        // Shapes of straight lines are also drawn squat (this much wider), carefully and this
        // many times sloppily: many hands draw a triangle far flatter than it is tall. (Drawn tall
        // as well, a triangle starts to pass for a delete mark.)
        float squat = 1.45f;
        int32_t squatCopies = 2;
        uint32_t seed = 20240611;
        // Learning the player's hand: a stroke matched well within both thresholds is kept as
        // one of the player's own templates of its spell, the oldest giving way past the limit.
        int32_t learntPerSpell = 8;   // 0: never learns
        float learnDistance = 0.45f;
        float learnAmbiguity = 0.85f;
    };

    SpellRecognizer();
    explicit SpellRecognizer(const Settings& settings);

    /// Allocates nothing; not for two threads at once.
    RecognitionResult Recognize(std::span<const engine::Vector2> stroke) const;
    /// Keeps `stroke` as one of the player's own templates when `result` (its recognition) is a
    /// spell matched with confidence. True when it was kept.
    bool Learn(std::span<const engine::Vector2> stroke, const RecognitionResult& result);

    /// The player's templates as text for the preference store.
    std::string LearntText() const;
    /// Replaces the player's templates with those of `text` (from LearntText). A text that is
    /// too long, malformed, names no spell, or holds more or other points than the recogniser
    /// keeps is refused whole: false, `error` says why, and the player's templates are left as
    /// they were.
    bool LoadLearnt(std::string_view text, std::string& error);
    /// Forgets the player's templates; the game's own stay.
    void ForgetLearnt();
    /// The player's templates kept now, over every spell.
    int32_t learntCount() const;
    /// Longest text LoadLearnt takes: the limit's worth of templates with room to spare.
    size_t maxLearntTextBytes() const;

    /// The default settings, with the thresholds the game uses.
    static Settings Defaults();
    const engine::GestureRecognizer& recognizer() const { return _recognizer; }
    /// The gesture name a label stands for (the engine result's label).
    std::string_view GestureName(int32_t label) const;

private:
    struct LearntSlots {
        std::vector<uint32_t> templates;  // indices in the engine's recogniser, in the order kept
        size_t oldest = 0;                // next to give way once the limit is reached
    };
    int32_t LabelOf(const SpellPattern& pattern) const;

    Settings _settings;
    engine::GestureRecognizer _recognizer;
    std::vector<const SpellPattern*> _patternByLabel;  // null for the gestures that are no spell
    std::vector<LearntSlots> _learnt;                  // by label
    size_t _fixedTemplates = 0;                        // the game's own, before the player's
};

}  // namespace game
