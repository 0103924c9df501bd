#pragma once
// Base of everything the UI draws: a colour, whether pointer rays stop at it, and the quads
// it adds to the screen's draw list when the UI pass reaches it.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/UiDraw.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

class RectTransform;

/// What a graphic needs to draw itself this frame.
struct DrawContext {
    UiDrawList& list;
    UiRect rect;              // the element on the screen, pixels
    const UiRect* scissor;    // clip from masks above, or nullptr
    float alpha;              // canvas groups' alpha above, times its own
    int order;                // drawing order of its canvas
    Vector2 pixelScale;       // canvas units to pixels (scaler factor times transform scales)
    float scaleFactor;        // the canvas scaler's factor alone
};

class Graphic : public Behaviour {
public:
    Color color() const { return mColor; }
    void SetColor(Color c) { mColor = c; }
    float alpha() const { return mColor.a; }
    void SetAlpha(float a) { mColor.a = a; }
    bool raycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool v) { mRaycastTarget = v; }
    /// A multiplier over the colour that selectables drive (pressed, disabled...).
    Color tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }
    /// The colour drawn: colour times tint.
    Color drawColor() const { return mColor * _tint; }

    RectTransform* rectTransform() const;
    /// The size the content wants, in canvas units (layout groups ask); the rect's own size
    /// unless the graphic knows better.
    virtual Vector2 PreferredSize() const;
    /// Adds this frame's quads.
    virtual void Populate(DrawContext& ctx) = 0;
    /// Whether a ray at this screen point stops here (already inside the rect).
    virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/) const { return true; }

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(Reflector<Graphic>& r);

protected:
    Color mColor = Color::white();
    bool mRaycastTarget = true;
    Color _tint = Color::white();
};

}  // namespace engine::ui
