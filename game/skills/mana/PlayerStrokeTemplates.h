#pragma once
// The spell recogniser the battle's drawing areas share, and the player's own hand in it: each
// stroke recognised with confidence is kept as one of the player's templates (a bounded number
// per spell, the oldest giving way), so a hand the game's own drawings fit poorly is soon
// recognised by its own strokes. The game's drawings stay as the fallback.
//
// The player's templates live in the preference store (kPreferenceKey), read when the
// recogniser is first needed in a data folder and written at a level's start, a run's end and
// a focus loss when they changed, never in the middle of a fight. A stored set that is too long
// or malformed is refused whole with a warning, and the game's own templates are used alone.
#include <memory>
#include <span>
#include <string>

#include "engine/math/Vector.h"
#include "game/core/util/Singleton.h"
#include "game/skills/mana/RecognitionResult.h"
#include "game/skills/mana/SpellRecognizer.h"

namespace game {

class PlayerStrokeTemplates : public Singleton<PlayerStrokeTemplates> {
    friend class Singleton<PlayerStrokeTemplates>;

public:
    static constexpr const char* kPreferenceKey = "Key_SpellStrokes";

    ~PlayerStrokeTemplates();

    /// The verdict on a finished stroke (reference coordinates); learns it when it was sure.
    RecognitionResult RecognizeAndLearn(std::span<const engine::Vector2> stroke);
    /// The recogniser with the player's templates of the current data folder.
    SpellRecognizer& recognizer();
    /// Writes the player's templates when they changed since they were read or last written.
    void SaveIfChanged();

protected:
    void Init() override;

private:
    PlayerStrokeTemplates() = default;

    std::unique_ptr<SpellRecognizer> _recognizer;
    std::string _folder;  // the data folder the player's templates were read from
    bool _changed = false;
    uint64_t _focusToken = 0;
};

}  // namespace game
