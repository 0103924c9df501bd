/*
 * Carries a stroke from the drawing surface to the recogniser, and its verdict on to the rest of
 * the game. Awake hooks the surface's end-of-stroke callback; from there the points are judged,
 * the verdict is stored and raised as an event, and a routine is started to erase the line.
 * Strokes supplied by code go through the same surface, so they end in the same callback. All
 * instances share one list in waking order, which the static lookups search from the back.
 */
#include "game/skills/mana/MainRecongnizerResult.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StrokeSurface.h"
#include "game/core/flow/GameEvent.h"
#include "game/skills/mana/GestureResult.h"
#include "game/skills/mana/PlayerStrokeTemplates.h"
#include "game/skills/mana/SpellRecognizer.h"

namespace game {

SW_COMPONENT(game::MainRecongnizerResult)

namespace {
// Newest last; a HUD is made once and kept, so this stays tiny.
std::vector<engine::ObjectRef<MainRecongnizerResult>>& Surfaces() {
    static std::vector<engine::ObjectRef<MainRecongnizerResult>> surfaces;
    return surfaces;
}

// Reference coordinates are those of the screen's root canvas: its scaler maps them to pixels.
float ReferenceScale(const engine::ui::RectTransform& rt) {
    const engine::ui::RectTransform* root = &rt;
    while (const engine::ui::RectTransform* up = root->parentRect()) root = up;
    const auto* scaler = root->gameObject()->GetComponent<engine::ui::CanvasScaler>();
    // With a factor of 0.5, reference point (540, 960) becomes pixel (270, 480); without a scaler,
    // reference units count as pixels.
    return scaler ? scaler->ScaleFactorFor(engine::Input::screenSize()) : 1.0f;
}
}  // namespace

void MainRecongnizerResult::Reflect(engine::Reflector<MainRecongnizerResult>& r) {
    r.Field("mSurface", &MainRecongnizerResult::mSurface)
        .Field("mArea", &MainRecongnizerResult::mArea)
        .Field("mDissMissTime", &MainRecongnizerResult::mDissMissTime);
}

void MainRecongnizerResult::Awake() {
    if (!mSurface) mSurface = gameObject()->GetComponent<engine::ui::StrokeSurface>();
    if (!mArea) mArea = gameObject();
    if (mSurface) {
        // The callback holds a reference it can test, not a bare `this`, so a call after this
        // component is gone does nothing.
        engine::ObjectRef<MainRecongnizerResult> self(this);
        mSurface->onStrokeEnd = [self](std::span<const engine::Vector2> points) {
            if (MainRecongnizerResult* me = self.Get()) me->OnStroke(points);
        };
    }
    auto& all = Surfaces();
    std::erase_if(all, [](const auto& ref) { return !ref; });
    all.emplace_back(this);
}

void MainRecongnizerResult::OnDestroy() {
    if (mSurface) mSurface->onStrokeEnd = nullptr;
    std::erase_if(Surfaces(), [this](const auto& ref) { return !ref || ref.Get() == this; });
}

MainRecongnizerResult* MainRecongnizerResult::Active() {
    auto& all = Surfaces();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (MainRecongnizerResult* s = it->Get(); s && s->isActiveAndEnabled() && s->mSurface &&
                                                   s->mSurface->isActiveAndEnabled())
            return s;
    return nullptr;
}

MainRecongnizerResult* MainRecongnizerResult::Latest() {
    auto& all = Surfaces();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (MainRecongnizerResult* s = it->Get()) return s;
    return nullptr;
}

const SpellRecognizer& MainRecongnizerResult::Recognizer() { return PlayerStrokeTemplates::instance()->recognizer(); }

void MainRecongnizerResult::OnStroke(std::span<const engine::Vector2> points) {
    OnRecognize(PlayerStrokeTemplates::instance()->RecognizeAndLearn(points));
}

void MainRecongnizerResult::OnRecognize(const RecognitionResult& result) {
    // Stored before the event is raised, so a listener that reads lastResult() gets this verdict
    // and not the previous one.
    _last = result;
    GameEvent::OnUserDrawEnd.Raise(GestureResult{result, _cuttingShort});
    // An erase still pending from an earlier stroke would cut this line's time short: with 0.3 s
    // and strokes ending at 0.0 and 0.2, it would fire at 0.3 instead of 0.5.
    StopRoutine(_clear);
    if (isActiveAndEnabled()) _clear = StartRoutine(ClearLater());
}

engine::Routine MainRecongnizerResult::ClearLater() {
    co_await engine::Wait::Seconds(mDissMissTime);
    _clear = {};
    Clear();
}

void MainRecongnizerResult::Clear() {
    // A line left alone here is erased after the new stroke ends, as that starts its own wait.
    if (mSurface && !mSurface->mIsOnDrag) mSurface->Clear();
}

RecognitionResult MainRecongnizerResult::DrawReferenceStroke(std::span<const engine::Vector2> points, bool lift) {
    // Emptied first, so a rejected or unlifted stroke returns no stale verdict; a lifted one is
    // judged inside DrawStroke, which refills `_last` through OnRecognize.
    _last = RecognitionResult::Empty();
    engine::ui::RectTransform* rt = mSurface ? mSurface->rectTransform() : nullptr;
    if (!rt || points.empty()) return _last;
    rt->ForceUpdate();
    const float scale = ReferenceScale(*rt);
    // A finger that goes down outside the area starts nothing here.
    if (!mSurface->mIsOnDrag && !rt->ContainsScreenPoint(points.front() * scale)) return _last;
    std::vector<engine::Vector2> local;
    local.reserve(points.size());
    for (const engine::Vector2& p : points) local.push_back(rt->ScreenToLocal(p * scale));
    mSurface->DrawStroke(local, lift);
    return _last;
}

void MainRecongnizerResult::EndStroke() {
    if (!mSurface || !mSurface->mIsOnDrag) return;
    // Raised only around this call, because OnRecognize reads the flag while the surface's
    // callback runs inside it.
    _cuttingShort = true;
    mSurface->EndStroke();
    _cuttingShort = false;
}

bool MainRecongnizerResult::strokeUnderWay() const { return mSurface && mSurface->mIsOnDrag; }

size_t MainRecongnizerResult::trailPoints() const { return mSurface ? mSurface->points().size() : 0; }

}  // namespace game
