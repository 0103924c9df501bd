#pragma once
// Sits on a drawing surface of the HUD: a finished stroke goes through the spell recogniser,
// the verdict is announced (GameEvent::OnUserDrawEnd) and the drawn line is erased
// `mDissMissTime` seconds of game time later (Clear), unless a new stroke is under way.
#include <span>

#include "engine/assets/Reflect.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "game/core/util/BaseBehaviour.h"
#include "game/skills/mana/RecognitionResult.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class StrokeSurface;
}

namespace game {

class SpellRecognizer;

class MainRecongnizerResult : public BaseBehaviour {
public:
    /// The surface this serves (the one on this object when not set).
    engine::ui::StrokeSurface* mSurface = nullptr;
    /// The drawing area the mana pool switches on (ResetUserMana); this object when not set.
    engine::GameObject* mArea = nullptr;
    /// Seconds of game time before the drawn line is erased.
    float mDissMissTime = 0.3f;

    /// Announces the verdict, then erases the line after mDissMissTime.
    void OnRecognize(const RecognitionResult& result);
    /// Erases the line unless a stroke is being drawn.
    void Clear();
    /// Draws a stroke given in reference coordinates (1080 x 1920 from the screen's bottom
    /// left, Y up), as a finger would, and returns the verdict it was given. A stroke that starts
    /// outside the drawing area draws nothing, as a finger there would not. With `lift` false
    /// the finger stays down (no verdict yet) and the next call goes on with the stroke.
    RecognitionResult DrawReferenceStroke(std::span<const engine::Vector2> points, bool lift = true);
    /// Ends a stroke under way, as a screen opening over the drawing area does: it is judged
    /// like any finished stroke, marked as cut short.
    void EndStroke();
    /// A stroke is being drawn.
    bool strokeUnderWay() const;
    /// Points of the line on the surface now (drawn or fading).
    size_t trailPoints() const;
    /// The verdict on the last finished stroke.
    const RecognitionResult& lastResult() const { return _last; }

    /// The latest created surface that is shown, or null.
    static MainRecongnizerResult* Active();
    /// The latest created surface, shown or not (the pool activates its area).
    static MainRecongnizerResult* Latest();
    /// The game's recogniser with the player's own templates (PlayerStrokeTemplates).
    static const SpellRecognizer& Recognizer();

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::Reflector<MainRecongnizerResult>& r);

private:
    void OnStroke(std::span<const engine::Vector2> points);
    engine::Routine ClearLater();

    RecognitionResult _last = RecognitionResult::Empty();
    engine::RoutineHandle _clear;
    bool _cuttingShort = false;
};

}  // namespace game
