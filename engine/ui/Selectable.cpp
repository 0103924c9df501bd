/*
 * Tracks whether a pointer is over or pressing an element and tints its target graphic to match.
 * Pointer events and setters change the flags and then call UpdateVisual, which picks one colour
 * from them. Being enabled links the element to its RectTransform, and being disabled undoes the
 * link, the flags and the tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

SW_ENUM(Transition, {{Transition::None, "None"}, {Transition::ColorTint, "ColorTint"}})

void Selectable::Awake() {
    // A graphic that is already assigned wins over the one on the same object.
    if (!mTargetGraphic) mTargetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    if (RectTransform* rt = RectTransform::Ensure(gameObject())) rt->_selectable = this;
    UpdateVisual(true);
}

void Selectable::OnDisable() {
    RectTransform* rt = RectTransform::Of(gameObject());
    // Clears the link only if it is still this element's, so another selectable that took over the
    // rectangle keeps its own.
    if (rt && rt->_selectable == this) rt->_selectable = nullptr;
    // Flags are reset here so that enabling again does not start out hovered or pressed.
    _inside = _down = false;
    if (mTargetGraphic && mTransition == Transition::ColorTint) mTargetGraphic->SetTint(Color::white());
}

void Selectable::SetColors(const Colors& c) {
    mNormalColor = c.normal;
    mHighlightedColor = c.highlighted;
    mPressedColor = c.pressed;
    mDisabledColor = c.disabled;
    mColorMultiplier = c.multiplier;
    UpdateVisual(true);
}

void Selectable::SetInteractable(bool v) {
    if (mInteractable == v) return;
    mInteractable = v;
    // Drops a press in progress, so switching back on does not show the pressed colour. Hover is
    // kept, as the pointer may still be there.
    if (!v) _down = false;
    UpdateVisual(true);
}

// Walks from this object up to the root. The first active group that is not interactable blocks
// it; a group that ignores its parents ends the walk, so a blocking group higher up no longer
// counts.
bool Selectable::IsInteractable() const {
    if (!mInteractable) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            if (!g->interactable()) return false;
            if (g->ignoreParentGroups()) return true;
        }
    }
    return true;
}

void Selectable::UpdateVisual(bool groupsAllow) {
    if (mTransition != Transition::ColorTint || !mTargetGraphic) return;
    Color c;
    // Disabled beats pressed and pressed beats hover. Leaving the element clears just _inside, so
    // it keeps the pressed colour until the pointer is released.
    if (!mInteractable || !groupsAllow) c = mDisabledColor;
    else if (_down) c = mPressedColor;
    else if (_inside) c = mHighlightedColor;
    else c = mNormalColor;
    mTargetGraphic->SetTint(c * mColorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    // The press counts only when allowed, while OnPointerUp clears it without asking, so it cannot
    // stick if the element is switched off midway.
    if (IsInteractable()) _down = true;
    UpdateVisual(true);
}
void Selectable::OnPointerUp(PointerEventData&) {
    _down = false;
    UpdateVisual(true);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    _inside = true;
    UpdateVisual(true);
}
void Selectable::OnPointerExit(PointerEventData&) {
    _inside = false;
    UpdateVisual(true);
}

void Selectable::Reflect(Reflector<Selectable>& r) {
    r.Field("mInteractable", &Selectable::mInteractable)
        .Field("mTransition", &Selectable::mTransition)
        .Field("mTargetGraphic", &Selectable::mTargetGraphic);
    r.Field("mNormalColor", &Selectable::mNormalColor)
        .Field("mHighlightedColor", &Selectable::mHighlightedColor)
        .Field("mPressedColor", &Selectable::mPressedColor)
        .Field("mDisabledColor", &Selectable::mDisabledColor)
        .Field("mColorMultiplier", &Selectable::mColorMultiplier);
}

}  // namespace engine::ui
