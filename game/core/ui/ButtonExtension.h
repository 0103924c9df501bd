#pragma once
// An add-on for a button that tells a long press from a click and a double click from a
// single one, with a press animation. All its timing is real time, so it works while game time
// is stopped.
//
//   down     OnClickDown; the hold starts counting
//   held     once the hold exceeds pressDurationTime: onPress, every frame from then on (only
//            the first frame with responseOnceByPress); such a press is no click
//   up       OnPressEnd after a long press, then OnClickUp
//   clicks   counted, and reported doubleClickIntervalTime after the first: onClick for one,
//            onDoubleClick for two or more
#include <cstdint>
#include <functional>

#include "engine/assets/Reflect.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/core/util/BaseBehaviour.h"

namespace engine::ui {
class Button;
}

namespace game {

enum class ButtonType : int32_t { None = 0, Animated = 1, TouchUpSideDownAnimated = 2 };
SW_ENUM(ButtonType, {{ButtonType::None, "None"},
                     {ButtonType::Animated, "Animated"},
                     {ButtonType::TouchUpSideDownAnimated, "TouchUpSideDownAnimated"}})

class ButtonExtension : public BaseBehaviour,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler,
                        public engine::ui::IPointerExitHandler,
                        public engine::ui::IPointerClickHandler {
public:
    /// Scale of the pressed look, relative to the scale at creation.
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kPressSeconds = 0.2f;
    static constexpr float kReleaseSeconds = 0.5f;

    float pressDurationTime = 1;
    bool responseOnceByPress = false;
    float doubleClickIntervalTime = 0.5f;
    ButtonType mType = ButtonType::None;

    std::function<void()> onDoubleClick;
    std::function<void()> onPress;
    std::function<void()> onClick;
    std::function<void()> OnPressEnd;
    std::function<void()> OnClickDown;
    std::function<void()> OnClickUp;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;

    bool isDown() const { return _isDown; }
    bool isPress() const { return _isPress; }
    int clickTimes() const { return _clickTimes; }

    static void Reflect(engine::Reflector<ButtonExtension>& r);

private:
    void PressAnimation(bool enter);
    bool Interactable() const;

    bool _isDown = false;
    bool _isPress = false;
    float _downTime = 0;
    float _clickIntervalTime = 0;
    int _clickTimes = 0;
    engine::Vector3 _initScale{1, 1, 1};
    engine::ui::Button* _button = nullptr;
    engine::Sequence _sequence;
    engine::Tween _tween;
};

}  // namespace game
