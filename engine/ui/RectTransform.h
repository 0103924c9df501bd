#pragma once
// The rectangle of a UI element inside its parent's rectangle.
//
// Sizes and positions are in canvas units (the reference resolution once a canvas scaler is
// at work), Y up. The anchors are fractions of the parent's rectangle; with both anchors at
// one point the element has a fixed size (sizeDelta), with them apart it stretches and
// sizeDelta is what it adds to the anchored span. The anchored position is the pivot's
// offset from the anchor reference point (the anchors' span interpolated by the pivot).
//
// The rect drives its object's Transform: the local position is the pivot's position relative
// to the parent rect's pivot, in canvas units (z is left alone); scale comes from the
// Transform. Writing the Transform's local position directly (a move tween, a toast placed by
// position) is picked up: the anchored position follows. Rectangles are recomputed lazily
// when something they depend on changed, and by the UI pass once a frame.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "engine/render/UiDraw.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

class Graphic;
class Canvas;
class CanvasGroup;
class RectMask;
class LayoutGroup;
class Selectable;

enum class Axis : uint8_t { Horizontal, Vertical };
enum class Edge : uint8_t { Left, Right, Top, Bottom };

class RectTransform final : public Behaviour {
public:
    /// The rect transform of `object`, or nullptr (fast when it is the first component).
    static RectTransform* Of(const GameObject* object);
    /// The rect transform of `object`, added when it has none.
    static RectTransform* Ensure(GameObject* object);
    /// A new object with a rect transform under `parent` (nullptr: the scene root).
    static RectTransform* Create(std::string name, RectTransform* parent = nullptr);

    Vector2 anchorMin() const { return mAnchorMin; }
    Vector2 anchorMax() const { return mAnchorMax; }
    Vector2 pivot() const { return mPivot; }
    Vector2 sizeDelta() const { return mSizeDelta; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);

    /// The lower-left corner relative to the lower-left anchor, and the upper-right corner
    /// relative to the upper-right anchor.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    /// Anchors 0..1, offsets 0: the element covers its parent.
    void Stretch();

    /// The rectangle in its own space (the pivot at the origin).
    UiRect rect() const;
    Vector2 size() const;
    /// Keeps the anchors and sets the size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// Where the element was on the screen at the last UI pass, in pixels (origin bottom-left).
    UiRect screenRect() const { return _screen; }
    /// Canvas units to pixels at the last UI pass (the scaler's factor times the scales above).
    Vector2 pixelScale() const { return _pixelScale; }
    /// A screen point (pixels) in this rectangle's own space, using the last UI pass.
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    /// A point of this rectangle's own space on the screen (pixels), using the last UI pass.
    Vector2 LocalToScreen(Vector2 localPoint) const;
    /// Whether the screen point falls inside the rectangle (last UI pass).
    bool ContainsScreenPoint(Vector2 screenPoint) const { return _screen.Contains(screenPoint); }
    /// The rect transform of the parent object, if it has one.
    RectTransform* parentRect() const;

    /// Brings this rectangle (and those above it) up to date now.
    void ForceUpdate() const { EnsureClean(); }

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(Reflector<RectTransform>& r);

private:
    friend class UiSystem;
    friend class Graphic;
    friend class Canvas;
    friend class CanvasGroup;
    friend class RectMask;
    friend class LayoutGroup;
    friend class Selectable;

    void MarkDirty();
    void MarkChildrenDirty() const;
    void UpdateChildren() const;
    void EnsureClean() const;
    /// Recomputes the size and local position; the parent must be clean.
    void Recalculate() const;
    /// Folds a direct write of the Transform's local position into the anchored position.
    void SyncFromTransform() const;
    bool NeedsRecalculate() const;
    void WriteLocalPosition(Vector2 p) const;

    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mPivot{0.5f, 0.5f};
    Vector2 mSizeDelta{100, 100};
    mutable Vector2 mAnchoredPosition{0, 0};

    // Derived (lazily), hence mutable.
    mutable Vector2 _size{};
    mutable Vector2 _anchorRef{};
    mutable Vector2 _written{};
    mutable const Transform* _parentSeen = nullptr;
    mutable bool _dirty = true;
    mutable bool _placed = false;
    /// Set by the UI pass for a root canvas: its size is the screen's in canvas units.
    bool _drivenBySize = false;
    Vector2 _drivenSize{};

    // Components of this object the UI pass needs, registered while they are enabled.
    Graphic* _graphic = nullptr;
    Canvas* _canvas = nullptr;
    CanvasGroup* _group = nullptr;
    RectMask* _mask = nullptr;
    LayoutGroup* _layout = nullptr;
    Selectable* _selectable = nullptr;

    // Results of the last UI pass.
    UiRect _screen{};
    Vector2 _canvasPivot{};  // pivot in root-canvas units, origin at the screen's bottom-left
    Vector2 _pixelScale{1, 1};
};

}  // namespace engine::ui
