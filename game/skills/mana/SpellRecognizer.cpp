/*
 * Teaches the engine's gesture matcher a set of drawn shapes at construction and translates its
 * answers into spell patterns. A label is the index of a gesture in GestureShapes::Names(), and
 * the same index finds its pattern, so the constructor, GestureName and Recognize all depend on
 * the order of that list.
 */
#include "game/skills/mana/SpellRecognizer.h"

#include "game/skills/mana/GestureShapes.h"
#include "game/skills/mana/SpellPatterns.h"
#include "game/skills/mana/StrokeJitter.h"

namespace game {
namespace {
engine::GestureRecognizer::Settings EngineSettings(const SpellRecognizer::Settings& s) {
    engine::GestureRecognizer::Settings e;
    e.method = s.method;
    e.maxRotationDegrees = s.maxRotationDegrees;
    e.minPathLength = s.minPathLength;
    e.maxDistance = s.maxDistance;
    e.maxAmbiguity = s.maxAmbiguity;
    return e;
}
}  // namespace

SpellRecognizer::Settings SpellRecognizer::Defaults() { return Settings{}; }

SpellRecognizer::SpellRecognizer() : SpellRecognizer(Defaults()) {}

SpellRecognizer::SpellRecognizer(const Settings& settings) : _recognizer(EngineSettings(settings)) {
    // One generator serves all shapes in turn, so the templates depend on the seed and also on the
    // order of names and drawings.
    StrokeJitter jitter(settings.seed, StrokeJitter::Style{});
    const auto names = GestureShapes::Names();
    for (size_t i = 0; i < names.size(); ++i) {
        const int32_t label = static_cast<int32_t>(i);
        const SpellPattern* pattern = SpellPatterns::Find(names[i]);
        // Pushed for every name, null included, so that the vector index stays equal to the label.
        _patternByLabel.push_back(pattern);
        for (const GestureShape& shape : GestureShapes::Drawings(names[i])) {
            engine::GestureRecognizer::TemplateOptions options;
            options.closed = shape.closed;
            options.startPoints = shape.closed ? 8 : 1;
            // Closed shapes are drawn either way round; open ones too (a V from its right arm is still a V).
            options.bothDirections = true;
            options.rejects = pattern == nullptr;
            _recognizer.AddTemplate(label, StrokeJitter::Trace(shape), options);
            // With the default of 6 copies, each drawing yields 7 templates: the careful one and
            // six jittered ones.
            for (int32_t k = 0; k < settings.sloppyCopies; ++k) _recognizer.AddTemplate(label, jitter.Draw(shape), options);
        }
    }
}

std::string_view SpellRecognizer::GestureName(int32_t label) const {
    const auto names = GestureShapes::Names();
    return label >= 0 && static_cast<size_t>(label) < names.size() ? names[static_cast<size_t>(label)] : std::string_view{};
}

RecognitionResult SpellRecognizer::Recognize(std::span<const engine::Vector2> stroke) const {
    const engine::GestureMatch match = _recognizer.Recognize(stroke);
    // Has to come before the lookup, because the label indexes the vector unchecked.
    if (!match.matched()) return RecognitionResult::Empty(match);
    const SpellPattern* pattern = _patternByLabel[static_cast<size_t>(match.label)];
    return pattern ? RecognitionResult::Of(*pattern, match) : RecognitionResult::Empty(match);
}

}  // namespace game
