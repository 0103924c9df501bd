/*
 * Records one stroke at a time as a list of points and draws it as a trail of overlapping spots.
 * Real pointers and scripted strokes share Begin, Add and End, while mIsOnDrag and _pointerId
 * decide whose points are accepted. The points stay after End until Clear starts a fade, which
 * Update runs down and finishes by emptying the list. Populate stamps whatever is in the list at
 * the fade's current opacity.
 */
#include "engine/ui/StrokeSurface.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/assets/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void StrokeSurface::Awake() {
    _points.reserve(static_cast<size_t>(std::max(mMaxPoints, 2)));
    if (mSprite.empty()) return;
    // The address has the form atlas[name]: in "ui/fx[spot]" the bracket is at 5, so the atlas is
    // "ui/fx" and the name is the 11 - 5 - 2 = 4 characters "spot". Other forms leave _spot null,
    // and Stamp then draws plain quads.
    const size_t open = mSprite.rfind('[');
    if (open == std::string::npos || mSprite.back() != ']') return;
    _atlas = SpriteAtlas::Load(std::string_view(mSprite).substr(0, open));
    if (_atlas) _spot = _atlas->Find(std::string_view(mSprite).substr(open + 1, mSprite.size() - open - 2));
}

void StrokeSurface::Begin(Vector2 local) {
    mIsOnDrag = true;
    _fading = false;
    _lineAlpha = 1.0f;
    _points.clear();
    _points.push_back(local);
}

void StrokeSurface::Add(Vector2 local) {
    if (!mIsOnDrag) return;
    if (static_cast<int32_t>(_points.size()) >= mMaxPoints) return;
    // Distance is taken from the last kept point, so slow moves add up until they reach the
    // spacing.
    if (!_points.empty() && (local - _points.back()).magnitude() < mMinSpacing) return;
    _points.push_back(local);
}

void StrokeSurface::End() {
    if (!mIsOnDrag) return;
    mIsOnDrag = false;
    _pointerId = -1;
    // The state is reset first, so the handler can already call Clear(). Its span views _points
    // and must be copied to outlive the next stroke.
    if (onStrokeEnd) onStrokeEnd(points());
}

void StrokeSurface::Clear() {
    if (mIsOnDrag || _points.empty()) return;
    // Only the flag is set: the points last until Update finishes, and a repeated call does not
    // restart the fade.
    _fading = true;
}

namespace {
// The pointer id automation draws with; no real pointer has it.
constexpr int32_t kScriptedPointer = -2;
}  // namespace

bool StrokeSurface::DrawStroke(std::span<const Vector2> localPoints, bool lift) {
    // A scripted stroke left down can be continued; an empty span with `lift` then just ends it.
    if (mIsOnDrag && _pointerId != kScriptedPointer) return false;
    size_t first = 0;
    if (!mIsOnDrag) {
        if (localPoints.empty()) return false;
        Begin(localPoints.front());
        _pointerId = kScriptedPointer;
        first = 1;
    }
    for (size_t i = first; i < localPoints.size(); ++i) Add(localPoints[i]);
    if (lift) End();
    return true;
}

void StrokeSurface::EndStroke() { End(); }

void StrokeSurface::OnPointerDown(PointerEventData& e) {
    if (mIsOnDrag) return;  // a second finger
    RectTransform* rt = rectTransform();
    if (!rt) return;
    _pointerId = e.pointerId;
    Begin(rt->ScreenToLocal(e.position));
}

void StrokeSurface::OnBeginDrag(PointerEventData& e) { OnDrag(e); }

void StrokeSurface::OnDrag(PointerEventData& e) {
    if (!mIsOnDrag || e.pointerId != _pointerId) return;
    if (RectTransform* rt = rectTransform()) Add(rt->ScreenToLocal(e.position));
}

void StrokeSurface::OnPointerUp(PointerEventData& e) {
    if (!mIsOnDrag || e.pointerId != _pointerId) return;
    if (RectTransform* rt = rectTransform()) Add(rt->ScreenToLocal(e.position));
    End();
}

// This bypasses End(), so onStrokeEnd is not raised for a stroke cut off here.
void StrokeSurface::OnDisable() {
    // A hidden surface keeps no half-drawn stroke and no line.
    mIsOnDrag = false;
    _pointerId = -1;
    _fading = false;
    _points.clear();
    Graphic::OnDisable();
}

void StrokeSurface::Update() {
    if (!_fading) return;
    // With a fade of 0.25 s, a frame of 0.05 s takes off 0.2. A fade time of zero or less removes
    // the line in one update.
    _lineAlpha -= mFadeSeconds > 0 ? Time::unscaledDeltaTime() / mFadeSeconds : 1.0f;
    if (_lineAlpha > 0) return;
    _lineAlpha = 1.0f;
    _fading = false;
    _points.clear();
}

void StrokeSurface::Stamp(DrawContext& ctx, float width, Color color) const {
    const RectTransform* rt = rectTransform();
    if (!rt || _points.empty()) return;
    const float pixels = width * ctx.pixelScale.x;
    const float half = pixels * 0.5f;
    // Spots overlap by two thirds so the line reads as one; long segments get more of them.
    const float step = std::max(1.0f, pixels / 3.0f);
    auto spot = [&](Vector2 p) {
        const UiRect r{p.x - half, p.y - half, pixels, pixels};
        if (_spot)
            ctx.list.AddSprite(r, *_spot, color, ctx.order, ctx.scissor);
        else
            ctx.list.AddQuad(r, UvRect::Full(), color, nullptr, ctx.order, ctx.scissor);
    };
    Vector2 last = rt->LocalToScreen(_points.front());
    spot(last);
    for (size_t i = 1; i < _points.size(); ++i) {
        const Vector2 next = rt->LocalToScreen(_points[i]);
        const Vector2 d = next - last;
        const float length = d.magnitude();
        // An 18 pixel spot gives a step of 6, so a 20 pixel segment gets ceil(3.33) = 4 spots, 5
        // pixels apart. Counting k from 1 avoids stamping the joint twice.
        const int n = std::max(1, static_cast<int>(std::ceil(length / step)));
        for (int k = 1; k <= n; ++k) spot(last + d * (static_cast<float>(k) / static_cast<float>(n)));
        last = next;
    }
}

void StrokeSurface::Populate(DrawContext& ctx) {
    if (_points.empty()) return;
    const float alpha = ctx.alpha * _lineAlpha;
    if (alpha <= 0) return;
    Color glow = mGlowColor;
    glow.a *= alpha;
    Color core = mCoreColor;
    core.a *= alpha;
    // The halo goes in first so that the core is drawn over it.
    Stamp(ctx, mGlowWidth, glow);
    Stamp(ctx, mCoreWidth, core);
}

void StrokeSurface::Reflect(Reflector<StrokeSurface>& r) {
    r.Base<Graphic>()
        .Field("mSprite", &StrokeSurface::mSprite)
        .Field("mGlowWidth", &StrokeSurface::mGlowWidth)
        .Field("mCoreWidth", &StrokeSurface::mCoreWidth)
        .Field("mGlowColor", &StrokeSurface::mGlowColor)
        .Field("mCoreColor", &StrokeSurface::mCoreColor)
        .Field("mFadeSeconds", &StrokeSurface::mFadeSeconds)
        .Field("mMinSpacing", &StrokeSurface::mMinSpacing)
        .Field("mMaxPoints", &StrokeSurface::mMaxPoints);
}

}  // namespace engine::ui

SW_COMPONENT(engine::ui::StrokeSurface)
