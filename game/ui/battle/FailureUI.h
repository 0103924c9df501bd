#pragma once
// The result screen, for defeat and victory alike: the levels won in the scene, the run's
// purse, a new-best badge; its return button pays the purse into the profile and ends the run.
// (Paying one and a half times the purse after a rewarded video comes with the ads.)
#include <any>

#include "engine/tween/Tweens.h"
#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class FailureUI : public UIBase {
public:
    /// Take the purse and return.
    engine::ui::Button* ui_Back = nullptr;
    engine::ui::Text* ui_CoinCount = nullptr;
    engine::ui::Text* ui_DiamondCount = nullptr;
    /// The extra half offered for the video.
    engine::ui::Text* ui_ExCoinCount = nullptr;
    engine::ui::Text* ui_ExDiamondCount = nullptr;
    /// Levels won in the scene.
    engine::ui::Text* ui_Level = nullptr;
    /// The new-best badge.
    engine::ui::Image* ui_IsNew = nullptr;
    /// This is a victory.
    bool _isSucceess = false;
    /// Delay of the new-best sound, seconds of real time.
    float mBestDelayTimePlaySound = 0.5f;

    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;
    void OnClose() override;
    void Update() override;

    static void Reflect(engine::Reflector<FailureUI>& r);

private:
    void Return();

    engine::Tween _bestSound;
};

}  // namespace game
