#pragma once
// A value between a minimum and a maximum shown by a fill rectangle (and an optional handle)
// that stretches across the fill's parent; dragging on it sets the value when interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public IDragHandler {
public:
    /// Raised with the new value whenever it changes (not by SetValueWithoutNotify).
    Event<float> onValueChanged;

    float value() const { return mValue; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    float minValue() const { return mMinValue; }
    float maxValue() const { return mMaxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return mWholeNumbers; }
    void SetWholeNumbers(bool v);
    SliderDirection direction() const { return mDirection; }
    void SetDirection(SliderDirection d);
    RectTransform* fillRect() const { return mFillRect; }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return mHandleRect; }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Awake() override;
    void OnDestroy() override { onValueChanged.Clear(); }
    static void Reflect(Reflector<Slider>& r);

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);

    RectTransform* mFillRect = nullptr;
    RectTransform* mHandleRect = nullptr;
    SliderDirection mDirection = SliderDirection::LeftToRight;
    float mMinValue = 0;
    float mMaxValue = 1;
    bool mWholeNumbers = false;
    float mValue = 0;
};

}  // namespace engine::ui
