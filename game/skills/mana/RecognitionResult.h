#pragma once
// The answer for one finished stroke: the spell pattern it matched, or the empty result.
#include "engine/input/gesture/GestureMatch.h"
#include "game/skills/mana/SpellPattern.h"

namespace game {

class RecognitionResult {
public:
    /// The empty result: the stroke is no spell.
    static RecognitionResult Empty(const engine::GestureMatch& match = {}) { return RecognitionResult(nullptr, match); }
    static RecognitionResult Of(const SpellPattern& pattern, const engine::GestureMatch& match) {
        return RecognitionResult(&pattern, match);
    }

    bool IsEmpty() const { return _pattern == nullptr; }
    /// The matched pattern; null for the empty result.
    const SpellPattern* pattern() const { return _pattern; }
    /// How the recogniser decided (for logs and the developer panel).
    const engine::GestureMatch& match() const { return _match; }

private:
    RecognitionResult(const SpellPattern* pattern, const engine::GestureMatch& match)
        : _pattern(pattern), _match(match) {}

    const SpellPattern* _pattern;
    engine::GestureMatch _match;
};

}  // namespace game
