/*
 * Keeps a number within two bounds and shows it by moving the anchors of a fill and a handle.
 * Pointer input becomes a fraction of the track, then a value, and ends in Set, as the public
 * setters do. Set clamps, stores, redraws and, if asked and the value changed, raises the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

SW_ENUM(SliderDirection, {{SliderDirection::LeftToRight, "LeftToRight"},
                          {SliderDirection::RightToLeft, "RightToLeft"},
                          {SliderDirection::BottomToTop, "BottomToTop"},
                          {SliderDirection::TopToBottom, "TopToBottom"}})

void Slider::Awake() {
    Selectable::Awake();
    // Assigned directly rather than through Set, so correcting the loaded value raises no event.
    mValue = Clamp(mValue);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The bounds may be given in reverse, but std::clamp needs them in order.
    const float lo = std::min(mMinValue, mMaxValue), hi = std::max(mMinValue, mMaxValue);
    v = std::clamp(v, lo, hi);
    return mWholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == mValue) {
        // Redraws even when the value is the same, because a moved bound changes its fraction: 5
        // is half of 0 to 10 but a quarter of 0 to 20.
        UpdateVisuals();
        return;
    }
    mValue = v;
    UpdateVisuals();
    // Raised last, so listeners that read the slider find the new value and the updated visuals.
    if (notify) onValueChanged.Raise(mValue);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Reversed bounds work: from 10 to 0, the value 7 gives -3
    // / -10 = 0.3.
    return mMaxValue == mMinValue ? 0.0f : std::clamp((mValue - mMinValue) / (mMaxValue - mMinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(mMinValue + (mMaxValue - mMinValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetMinValue(float v) {
    mMinValue = v;
    // Applies the new bound to the current value and notifies if that moves it: raising the
    // minimum to 5 turns a value of 2 into 5.
    Set(mValue, true);
}
void Slider::SetMaxValue(float v) {
    mMaxValue = v;
    Set(mValue, true);
}
void Slider::SetWholeNumbers(bool v) {
    mWholeNumbers = v;
    Set(mValue, true);
}
void Slider::SetDirection(SliderDirection d) {
    mDirection = d;
    UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* r) {
    mFillRect = r;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    mHandleRect = r;
    UpdateVisuals();
}

// Only anchors are set, so both parts follow their parent's size without another call. At t = 0.3,
// left to right fills 0 to 0.3 with the handle at 0.3; right to left fills 0.7 to 1 with the
// handle at 0.7.
void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical = mDirection == SliderDirection::BottomToTop || mDirection == SliderDirection::TopToBottom;
    const bool reverse = mDirection == SliderDirection::RightToLeft || mDirection == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (mFillRect) {
        Vector2 mn{0, 0}, mx{1, 1};
        if (reverse) (axis ? mn.y : mn.x) = 1 - t;
        else (axis ? mx.y : mx.x) = t;
        mFillRect->SetAnchors(mn, mx);
    }
    if (mHandleRect) {
        Vector2 mn{0, 0}, mx{1, 1};
        const float at = reverse ? 1 - t : t;
        (axis ? mn.y : mn.x) = at;
        (axis ? mx.y : mx.x) = at;
        mHandleRect->SetAnchors(mn, mx);
    }
}

void Slider::SetFromPointer(Vector2 p) {
    // Measures against the parent because the fill itself changes size with the value. Without a
    // fill the handle's parent is used, then the slider's own rectangle.
    RectTransform* area = mFillRect ? mFillRect->parentRect() : (mHandleRect ? mHandleRect->parentRect() : nullptr);
    if (!area) area = RectTransform::Of(gameObject());
    if (!area) return;
    const UiRect r = area->screenRect();
    const bool vertical = mDirection == SliderDirection::BottomToTop || mDirection == SliderDirection::TopToBottom;
    const bool reverse = mDirection == SliderDirection::RightToLeft || mDirection == SliderDirection::TopToBottom;
    // On a track from x = 100 that is 200 wide, a pointer at 150 gives 0.25, or 0.75 when
    // reversed. Points outside the track are clamped by SetNormalizedValue.
    float t = vertical ? (r.height > 0 ? (p.y - r.y) / r.height : 0) : (r.width > 0 ? (p.x - r.x) / r.width : 0);
    if (reverse) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // Pressing anywhere on the track moves the value there at once, before any drag.
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::Reflect(Reflector<Slider>& r) {
    r.Base<Selectable>()
        .Field("mFillRect", &Slider::mFillRect)
        .Field("mHandleRect", &Slider::mHandleRect)
        .Field("mDirection", &Slider::mDirection)
        .Field("mMinValue", &Slider::mMinValue)
        .Field("mMaxValue", &Slider::mMaxValue)
        .Field("mWholeNumbers", &Slider::mWholeNumbers)
        .Field("mValue", &Slider::mValue);
}

}  // namespace engine::ui

SW_COMPONENT(engine::ui::Slider)
