/*
 * Keeps one recogniser and remembers which data folder its learnt strokes came from. A finished
 * stroke goes through RecognizeAndLearn, which asks recognizer() first, so a changed folder is
 * noticed before the stroke is judged. Learning only sets _changed; the events hooked up in Init
 * lead to SaveIfChanged, which does the writing.
 */
#include "game/skills/mana/PlayerStrokeTemplates.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/core/flow/GameEvent.h"

namespace game {

void PlayerStrokeTemplates::Init() {
    _focusToken = engine::Application::OnFocusChanged.Add([](bool focused) {
        if (!focused) PlayerStrokeTemplates::instance()->SaveIfChanged();
    });
    GameEvent::OnGameBegin.Add(this, &PlayerStrokeTemplates::SaveIfChanged);
    GameEvent::OnLevleFailed.Add(this, &PlayerStrokeTemplates::SaveIfChanged);
}

// Undoes Init: the lambda goes by its token, the other two by object and method.
PlayerStrokeTemplates::~PlayerStrokeTemplates() {
    engine::Application::OnFocusChanged.Remove(_focusToken);
    GameEvent::OnGameBegin.Remove(this, &PlayerStrokeTemplates::SaveIfChanged);
    GameEvent::OnLevleFailed.Remove(this, &PlayerStrokeTemplates::SaveIfChanged);
}

SpellRecognizer& PlayerStrokeTemplates::recognizer() {
    const std::string& folder = engine::Application::persistentDataPath();
    if (_recognizer && _folder == folder) return *_recognizer;
    // Another data folder is another player: their own templates, or none.
    if (_recognizer)
        _recognizer->ForgetLearnt();
    else
        _recognizer = std::make_unique<SpellRecognizer>();
    _folder = folder;
    // The flag spoke of the previous folder's strokes; left set, it would cause a write with
    // nothing learnt here.
    _changed = false;
    const std::string text = engine::Preferences::GetString(kPreferenceKey);
    std::string why;
    if (!text.empty() && !_recognizer->LoadLearnt(text, why))
        engine::Log::Warning("the player's stored spell strokes ({} in {}) are refused: {}; recognising with the "
                             "game's own shapes",
                             kPreferenceKey, engine::Preferences::FilePath(), why);
    return *_recognizer;
}

RecognitionResult PlayerStrokeTemplates::RecognizeAndLearn(std::span<const engine::Vector2> stroke) {
    SpellRecognizer& r = recognizer();
    // Judged before it is learnt, so the stroke is not compared with itself.
    const RecognitionResult result = r.Recognize(stroke);
    if (r.Learn(stroke, result)) _changed = true;
    return result;
}

void PlayerStrokeTemplates::SaveIfChanged() {
    if (!_changed || !_recognizer) return;
    engine::Preferences::SetString(kPreferenceKey, _recognizer->LearntText());
    // A failed write leaves the flag set, so the next event tries again.
    if (engine::Preferences::Save()) _changed = false;
}

}  // namespace game
