#pragma once
// A surface to draw single strokes on with a finger or the mouse. The line follows the
// pointer as a glowing trail (a soft sprite stamped along it: a wide faint halo under a narrow
// bright core); on release the finished stroke goes to `onStrokeEnd`. Clear() fades the line
// out, unless a new stroke is being drawn (then the new line stays).
//
// Points are kept in the surface's local canvas units (origin at its pivot, Y up), at most
// `mMaxPoints` of them and at least `mMinSpacing` apart; recording allocates nothing after
// the first stroke. Only the first pointer that goes down draws; other fingers are ignored.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
struct Sprite;
class SpriteAtlas;
}  // namespace engine

namespace engine::ui {

class StrokeSurface : public Graphic,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IBeginDragHandler,
                      public IDragHandler {
public:
    /// A stroke is being drawn (the pointer is down on the surface).
    bool mIsOnDrag = false;
    /// The trail's sprite (a soft round spot), by atlas address.
    std::string mSprite;
    /// Halo and core: width in canvas units and colour.
    float mGlowWidth = 56.0f;
    float mCoreWidth = 18.0f;
    Color mGlowColor{0.35f, 0.75f, 1.0f, 0.45f};
    Color mCoreColor{0.9f, 0.97f, 1.0f, 1.0f};
    /// Seconds (real time) a cleared line takes to fade out.
    float mFadeSeconds = 0.25f;
    float mMinSpacing = 6.0f;
    int32_t mMaxPoints = 1024;

    /// The finished stroke, in local canvas units.
    std::function<void(std::span<const Vector2>)> onStrokeEnd;

    /// Fades the drawn line out; does nothing while a stroke is being drawn.
    void Clear();
    /// The line drawn (being drawn, or finished and not yet faded out).
    std::span<const Vector2> points() const { return {_points.data(), _points.size()}; }
    bool HasLines() const { return !_points.empty(); }
    /// Opacity of the line now (1 until cleared, then down to 0).
    float lineAlpha() const { return _lineAlpha; }

    /// Draws a stroke as the pointer would (down, moves, release), in local canvas units; for
    /// automation. With `lift` false the finger stays down, and the next call goes on with the
    /// same stroke. Ignored while a real finger draws; false then.
    bool DrawStroke(std::span<const Vector2> localPoints, bool lift = true);
    /// Ends a stroke under way as if the finger had been lifted where it is now (a screen
    /// opened over the surface); the stroke goes to `onStrokeEnd` like any other.
    void EndStroke();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Populate(DrawContext& ctx) override;
    static void Reflect(Reflector<StrokeSurface>& r);

private:
    void Begin(Vector2 local);
    void Add(Vector2 local);
    void End();
    void Stamp(DrawContext& ctx, float width, Color color) const;

    std::vector<Vector2> _points;
    int32_t _pointerId = -1;
    bool _fading = false;
    float _lineAlpha = 1.0f;
    const Sprite* _spot = nullptr;
    std::shared_ptr<SpriteAtlas> _atlas;
};

}  // namespace engine::ui
