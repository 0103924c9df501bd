/*
 * Teaches the engine's matcher the game's shapes, turns its matches into spell results and manages
 * the templates learnt from the player. A label is a position in GestureShapes::Names(), and
 * _patternByLabel and _learnt are indexed by it. The constructor adds the game's templates first
 * and notes their number; learnt ones come after that mark, so they can be cut off without
 * touching the rest. Recognize gives the result that Learn needs to decide whether to keep the
 * stroke. LearntText and LoadLearnt carry the learnt set to text and back.
 */
#include "game/skills/mana/SpellRecognizer.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/skills/mana/GestureShapes.h"
#include "game/skills/mana/SpellPatterns.h"
#include "game/skills/mana/StrokeJitter.h"

namespace game {
namespace {
// Used for the working recogniser and for the probe in LoadLearnt, so both accept the same
// strokes. Engine settings not named here keep the engine's defaults.
engine::GestureRecognizer::Settings EngineSettings(const SpellRecognizer::Settings& s) {
    engine::GestureRecognizer::Settings e;
    e.method = s.method;
    e.maxRotationDegrees = s.maxRotationDegrees;
    e.minPathLength = s.minPathLength;
    e.maxDistance = s.maxDistance;
    e.maxAmbiguity = s.maxAmbiguity;
    return e;
}

// A normalised stroke has unit root-mean-square radius, so no sample of it lies farther out
// than the square root of the sample count; a stored point beyond that was not made here.
float MaxStoredCoordinate(int32_t points) { return std::sqrt(static_cast<float>(points)) + 0.01f; }

// Three decimals of a unit-radius stroke are far finer than any hand.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }
}  // namespace

SpellRecognizer::Settings SpellRecognizer::Defaults() { return Settings{}; }

SpellRecognizer::SpellRecognizer() : SpellRecognizer(Defaults()) {}

SpellRecognizer::SpellRecognizer(const Settings& settings) : _settings(settings), _recognizer(EngineSettings(settings)) {
    // One generator serves the whole loop, so changing the number of copies or the order of the
    // shapes also changes the sloppy drawings made after that point.
    StrokeJitter jitter(settings.seed, StrokeJitter::Style{});
    const auto names = GestureShapes::Names();
    for (size_t i = 0; i < names.size(); ++i) {
        const int32_t label = static_cast<int32_t>(i);
        const SpellPattern* pattern = SpellPatterns::Find(names[i]);
        // Pushed for non-spells too, as null, to keep the position equal to the label.
        _patternByLabel.push_back(pattern);
        for (const GestureShape& shape : GestureShapes::Drawings(names[i])) {
            engine::GestureRecognizer::TemplateOptions options;
            options.closed = shape.closed;
            // A closed shape can be begun anywhere on its outline, an open one only at an end.
            options.startPoints = shape.closed ? 8 : 1;
            // Closed shapes are drawn either way round; open ones too (a V from its right arm is still a V).
            options.bothDirections = true;
            options.rejects = pattern == nullptr;
            _recognizer.AddTemplate(label, StrokeJitter::Trace(shape), options);
            // With the default settings a straight-lined drawing is added 1 + 6 times here and 1 +
            // 2 times squat, 10 in all; a curved one stops at 7.
            for (int32_t k = 0; k < settings.sloppyCopies; ++k) _recognizer.AddTemplate(label, jitter.Draw(shape), options);
            // Curves are left as they are: a squat circle starts to pass for a rounded rectangle.
            if (shape.curved || !(settings.squat > 1.0f)) continue;
            GestureShape squat = shape;
            // Only x grows: at 1.45 a shape 2 wide and 2 high becomes 2.9 wide and stays 2 high.
            for (engine::Vector2& p : squat.points) p.x *= settings.squat;
            _recognizer.AddTemplate(label, StrokeJitter::Trace(squat), options);
            for (int32_t k = 0; k < settings.squatCopies; ++k) _recognizer.AddTemplate(label, jitter.Draw(squat), options);
        }
    }
    // Taken after the last of the game's templates and before any learnt one; ForgetLearnt cuts
    // back to this count.
    _fixedTemplates = _recognizer.templateCount();
    _learnt.resize(_patternByLabel.size());
}

std::string_view SpellRecognizer::GestureName(int32_t label) const {
    const auto names = GestureShapes::Names();
    return label >= 0 && static_cast<size_t>(label) < names.size() ? names[static_cast<size_t>(label)] : std::string_view{};
}

// Two cases give the empty result: nothing matched well enough, or the best match is a gesture
// that is no spell. Both keep the match, so the caller can still see what decided it.
RecognitionResult SpellRecognizer::Recognize(std::span<const engine::Vector2> stroke) const {
    const engine::GestureMatch match = _recognizer.Recognize(stroke);
    if (!match.matched()) return RecognitionResult::Empty(match);
    const SpellPattern* pattern = _patternByLabel[static_cast<size_t>(match.label)];
    return pattern ? RecognitionResult::Of(*pattern, match) : RecognitionResult::Empty(match);
}

// Compares names, not addresses, so a copy of a pattern finds its label too.
int32_t SpellRecognizer::LabelOf(const SpellPattern& pattern) const {
    for (size_t i = 0; i < _patternByLabel.size(); ++i)
        if (_patternByLabel[i] && _patternByLabel[i]->mId == pattern.mId) return static_cast<int32_t>(i);
    return engine::GestureMatch::kNone;
}

bool SpellRecognizer::Learn(std::span<const engine::Vector2> stroke, const RecognitionResult& result) {
    const size_t limit = static_cast<size_t>(std::max<int32_t>(_settings.learntPerSpell, 0));
    if (limit == 0 || result.IsEmpty()) return false;
    // With the defaults, distance 0.40 and runner-up 0.50 pass: 0.40 is within 0.45 and within
    // 0.85 x 0.50 = 0.425. With runner-up 0.45 the second limit is 0.3825 and the stroke is not
    // kept. The negated comparisons also turn away a NaN.
    const engine::GestureMatch& m = result.match();
    // Only a clear match teaches: a doubtful one kept would draw the next doubtful stroke to it.
    if (!m.matched() || !(m.distance <= _settings.learnDistance) || !(m.distance <= _settings.learnAmbiguity * m.runnerUp))
        return false;
    const int32_t label = LabelOf(*result.pattern());
    if (label == engine::GestureMatch::kNone) return false;
    LearntSlots& slots = _learnt[static_cast<size_t>(label)];
    if (slots.templates.size() < limit) {
        // Read before the call: a new template is appended, so the old count is its index.
        const size_t index = _recognizer.templateCount();
        if (!_recognizer.AddTemplate(label, stroke)) return false;
        slots.templates.push_back(static_cast<uint32_t>(index));
        return true;
    }
    // Replacing in place keeps the other stored indices valid, which removing and appending would
    // not.
    if (!_recognizer.ReplaceTemplate(slots.templates[slots.oldest], label, stroke)) return false;
    // Moves on only after a successful replacement, and wraps: with 8 slots, 7 is followed by 0.
    slots.oldest = (slots.oldest + 1) % slots.templates.size();
    return true;
}

int32_t SpellRecognizer::learntCount() const {
    int32_t count = 0;
    for (const LearntSlots& s : _learnt) count += static_cast<int32_t>(s.templates.size());
    return count;
}

// Both steps belong together: slots left filled would hold indices past the end of the shortened
// template list.
void SpellRecognizer::ForgetLearnt() {
    _recognizer.TruncateTemplates(_fixedTemplates);
    for (LearntSlots& s : _learnt) s = {};
}

size_t SpellRecognizer::maxLearntTextBytes() const {
    // Each coordinate takes at most "-2.828," (a sign, a digit, three decimals and a comma).
    const size_t perStroke = static_cast<size_t>(_recognizer.settings().points) * 2 * 8 + 64;
    // Three spells with the default limit of 8 give room for 24 strokes, plus 256 bytes for the
    // text around them. A negative limit counts as 0.
    return 256 + SpellPatterns::All().size() * static_cast<size_t>(std::max<int32_t>(_settings.learntPerSpell, 0)) * perStroke;
}

std::string SpellRecognizer::LearntText() const {
    nlohmann::json strokes = nlohmann::json::array();
    for (size_t label = 0; label < _learnt.size(); ++label) {
        const LearntSlots& slots = _learnt[label];
        // With 8 templates and oldest at 3, slots 3 to 7 are written first, then 0 to 2.
        for (size_t k = 0; k < slots.templates.size(); ++k) {
            // Oldest first, so that a reload gives way in the same order.
            const uint32_t index = slots.templates[(slots.oldest + k) % slots.templates.size()];
            nlohmann::json coords = nlohmann::json::array();
            for (const engine::Vector2& p : _recognizer.TemplatePoints(index)) {
                // Coordinates lie flat as x, y, x, y; LoadLearnt reads them back in pairs.
                // Rounding in double lets 0.1234567 print as 0.123 instead of a float's long tail
                // of digits.
                coords.push_back(Rounded(p.x));
                coords.push_back(Rounded(p.y));
            }
            // Stored by name, since a label is only a position and would shift if the list of
            // shapes changed.
            strokes.push_back({{"spell", std::string(GestureName(static_cast<int32_t>(label)))}, {"points", std::move(coords)}});
        }
    }
    // The point count goes along so that LoadLearnt can refuse a set sampled differently.
    return nlohmann::json{{"points", _recognizer.settings().points}, {"strokes", std::move(strokes)}}.dump();
}

bool SpellRecognizer::LoadLearnt(std::string_view text, std::string& error) {
    // Checked before parsing, so an overlong text costs no parse.
    if (text.size() > maxLearntTextBytes()) {
        error = "the stored templates take " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(maxLearntTextBytes()) + " they can";
        return false;
    }
    // With exceptions turned off, malformed text gives a discarded value, which the object test
    // below catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return error = "the stored templates are not a JSON object", false;
    const auto points = doc.find("points");
    if (points == doc.end() || !points->is_number_integer() || points->get<int64_t>() != _recognizer.settings().points)
        return error = "the stored templates are not of " + std::to_string(_recognizer.settings().points) + " points", false;
    const auto strokes = doc.find("strokes");
    if (strokes == doc.end() || !strokes->is_array()) return error = "the stored templates have no \"strokes\" list", false;

    const size_t limit = static_cast<size_t>(std::max<int32_t>(_settings.learntPerSpell, 0));
    const float bound = MaxStoredCoordinate(_recognizer.settings().points);
    std::vector<size_t> perLabel(_patternByLabel.size(), 0);
    std::vector<std::pair<int32_t, std::vector<engine::Vector2>>> read;
    for (size_t i = 0; i < strokes->size(); ++i) {
        const nlohmann::json& s = (*strokes)[i];
        const std::string where = "stored template " + std::to_string(i);
        if (!s.is_object()) return error = where + " is not an object", false;
        const auto spell = s.find("spell");
        const SpellPattern* pattern =
            spell != s.end() && spell->is_string() ? SpellPatterns::Find(spell->get_ref<const std::string&>()) : nullptr;
        if (!pattern) return error = where + " names no spell", false;
        const int32_t label = LabelOf(*pattern);
        // Counts this stroke first: at a limit of 8 the ninth of a spell is refused, and at 0 the
        // first.
        if (++perLabel[static_cast<size_t>(label)] > limit)
            return error = "more than " + std::to_string(limit) + " stored templates of " + std::string(pattern->mId), false;
        const auto coords = s.find("points");
        if (coords == s.end() || !coords->is_array() || coords->size() != static_cast<size_t>(_recognizer.settings().points) * 2)
            return error = where + " does not hold " + std::to_string(_recognizer.settings().points) + " points", false;
        std::vector<engine::Vector2> pts;
        pts.reserve(static_cast<size_t>(_recognizer.settings().points));
        for (size_t k = 0; k < coords->size(); k += 2) {
            const nlohmann::json& x = (*coords)[k];
            const nlohmann::json& y = (*coords)[k + 1];
            if (!x.is_number() || !y.is_number()) return error = where + " holds a point that is not two numbers", false;
            const double px = x.get<double>(), py = y.get<double>();
            // Tested as double, before the narrowing to float below.
            if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > bound || std::fabs(py) > bound)
                return error = where + " holds a point out of range", false;
            pts.push_back({static_cast<float>(px), static_cast<float>(py)});
        }
        read.emplace_back(label, std::move(pts));
    }
    // Checked whole before anything changes: a set refused leaves the player's templates as they were.
    engine::GestureRecognizer probe(EngineSettings(_settings));
    // A throwaway recogniser tries every stroke, because AddTemplate can still refuse points that
    // passed the checks above.
    for (const auto& [label, pts] : read)
        if (!probe.AddTemplate(label, pts)) return error = "a stored template has no extent", false;

    ForgetLearnt();
    for (const auto& [label, pts] : read) {
        // The index is noted before the template is added, as in Learn. ForgetLearnt has set
        // oldest to 0, so the order in the text becomes the order of giving way.
        _learnt[static_cast<size_t>(label)].templates.push_back(static_cast<uint32_t>(_recognizer.templateCount()));
        // The probe has already accepted these points under the same settings.
        _recognizer.AddTemplate(label, pts);
    }
    return true;
}

}  // namespace game
