/*
 * Turns raw pointer events into press, click and double-click callbacks. The pointer handlers just
 * set flags and counters; Update does the timing and reports holds and clicks, so a click is heard
 * some frames after it happened. _isPress links the two sides: Update sets it when a hold is long
 * enough, and the click handler uses it to swallow the click that ends the hold.
 */
#include "game/core/ui/ButtonExtension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace game {

void ButtonExtension::Awake() {
    // The resting scale is taken once, here; animations and OnDisable go back to it, so a later
    // change of the object's scale is lost at the next press or hide.
    _initScale = transform()->localScale();
    _button = gameObject()->GetComponent<engine::ui::Button>();
}

void ButtonExtension::OnDisable() {
    // A button hidden mid-press comes back in its resting state.
    _isDown = false;
    _isPress = false;
    // The tweens must stop before the scale is restored, or they would go on changing it.
    _sequence.Kill();
    _tween.Kill();
    transform()->SetLocalScale(_initScale);
}

void ButtonExtension::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    if (_isDown) {
        // This return also skips the click countdown below while the button stays held after its
        // one report.
        if (responseOnceByPress && _isPress) return;
        _downTime += dt;
        if (_downTime > pressDurationTime) {
            _isPress = true;
            if (onPress) onPress();
        }
    }
    if (_clickTimes > 0) {
        _clickIntervalTime += dt;
        // The wait runs from the first click and later clicks do not extend it. With 0.5 s, clicks
        // at 0 and 0.3 s are reported together as a double click at about 0.5 s; one at 0.7 s
        // begins a new count.
        if (_clickIntervalTime >= doubleClickIntervalTime) {
            if (_clickTimes >= 2) {
                if (onDoubleClick) onDoubleClick();
            } else if (onClick) {
                onClick();
            }
            _clickTimes = 0;
            _clickIntervalTime = 0;
        }
    }
}

void ButtonExtension::OnPointerDown(engine::ui::PointerEventData&) {
    _downTime = 0;
    _isDown = true;
    PressAnimation(true);
    if (OnClickDown) OnClickDown();
}

void ButtonExtension::OnPointerUp(engine::ui::PointerEventData&) {
    _isDown = false;
    // _isPress is left set on purpose: OnPointerClick needs it to recognise the end of a long
    // press.
    if (_isPress && OnPressEnd) OnPressEnd();
    PressAnimation(false);
    if (OnClickUp) OnClickUp();
}

void ButtonExtension::OnPointerExit(engine::ui::PointerEventData&) {
    _isDown = false;
    // Sliding off abandons the hold, so a release afterwards brings OnClickUp but no OnPressEnd.
    _isPress = false;
}

void ButtonExtension::OnPointerClick(engine::ui::PointerEventData&) {
    if (_isPress) {
        _isPress = false;  // a long press is no click
        return;
    }
    ++_clickTimes;
}

// An object without a Button counts as interactable, so the add-on can also animate plain
// elements.
bool ButtonExtension::Interactable() const { return !_button || _button->IsInteractable(); }

void ButtonExtension::PressAnimation(bool enter) {
    if (!Interactable() || mType == ButtonType::None) return;
    engine::Transform* t = transform();
    // Computed from the resting scale, not the current one, so quick repeated presses do not
    // shrink the button to 0.81 and below.
    const engine::Vector3 pressed = _initScale * kPressedScale;
    if (mType == ButtonType::Animated) {
        // This kind plays the whole dip and rebound, 0.2 s plus 0.5 s, from the press alone; the
        // release adds nothing.
        if (!enter) return;
        _sequence.Kill();
        _tween.Kill();
        _sequence = engine::Tweens::Sequence();
        _sequence.Append(engine::Tweens::DoScale(t, pressed, kPressSeconds).SetEase(engine::Ease::Linear))
            .Append(engine::Tweens::DoScale(t, _initScale, kReleaseSeconds).SetEase(engine::Ease::OutElastic))
            .SetUpdate(true)
            .SetTarget(gameObject());
        return;
    }
    // The remaining kind stays small while held: one tween shrinks it on the press, another
    // restores it on the release. The earlier tween is stopped first so that two never drive the
    // same scale.
    _sequence.Kill();
    _tween.Kill();
    if (enter)
        _tween = engine::Tweens::DoScale(t, pressed, kPressSeconds).SetEase(engine::Ease::Linear).SetUpdate(true);
    else
        _tween = engine::Tweens::DoScale(t, _initScale, kReleaseSeconds).SetEase(engine::Ease::OutElastic).SetUpdate(true);
}

void ButtonExtension::Reflect(engine::Reflector<ButtonExtension>& r) {
    // These settings can come from asset data; the callbacks are not among them and have to be
    // assigned in code.
    r.Field("pressDurationTime", &ButtonExtension::pressDurationTime)
        .Field("responseOnceByPress", &ButtonExtension::responseOnceByPress)
        .Field("doubleClickIntervalTime", &ButtonExtension::doubleClickIntervalTime)
        .Field("mType", &ButtonExtension::mType);
}

}  // namespace game

SW_COMPONENT(game::ButtonExtension)
