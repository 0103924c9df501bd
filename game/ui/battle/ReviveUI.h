#pragma once
// The revive offer when the tower falls, once per run: a countdown that hands over to the
// defeat screen, a revive for a rewarded video (the countdown waits while it plays) and an
// immediate revive.
#include <any>
#include <cstdint>

#include "engine/tween/Tweens.h"
#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ReviveUI : public UIBase {
public:
    /// Seconds left.
    engine::ui::Text* ui_CountDown = nullptr;
    /// A price label.
    engine::ui::Text* ui_Diamond = nullptr;
    /// Revive by rewarded video.
    engine::ui::Button* ui_Revive = nullptr;
    /// Immediate revive.
    engine::ui::Button* ui_SRevive = nullptr;
    /// Countdown ring, fill 1 to 0.
    engine::ui::Image* ui_CountBg1 = nullptr;
    /// Countdown length in seconds.
    int32_t mCountDownTime = 5;

    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;
    void OnClose() override;

    static void Reflect(engine::Reflector<ReviveUI>& r);

private:
    void StartCountDown();
    void ReviveByVideo();
    void ShowCount(float value);

    engine::Tween _countDown;
};

}  // namespace game
