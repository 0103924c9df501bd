#pragma once
// The result screen, for defeat and victory alike: the levels won in the scene, the run's
// purse, a new-best badge; its return button pays the purse into the profile and ends the run,
// and a rewarded video pays one and a half times the purse instead.
#include <any>

#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/core/ui/UIBase.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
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
    /// Watch a rewarded video for one and a half times the purse.
    engine::ui::Button* ui_WatchAd = nullptr;
    /// Plays "loot" on opening, "Ads" then "Ads_loogins" before the doubled payout.
    engine::Animator* mAnimator = nullptr;
    engine::ui::Text* ui_CoinCount = nullptr;
    engine::ui::Text* ui_DiamondCount = nullptr;
    /// The extra half offered for the video.
    engine::ui::Text* ui_ExCoinCount = nullptr;
    engine::ui::Text* ui_ExDiamondCount = nullptr;
    /// Levels won in the scene.
    engine::ui::Text* ui_Level = nullptr;
    /// The new-best badge.
    engine::ui::Image* ui_IsNew = nullptr;
    /// The title: kVictoryTitle after the scene's last level, kDefeatTitle after a fall.
    engine::ui::Text* mTitle = nullptr;
    /// What only a victory shows (the gold frame, the trophy); hidden after a fall.
    engine::GameObject* mVictoryLook = nullptr;
    /// What only a fall shows; hidden after a victory.
    engine::GameObject* mDefeatLook = nullptr;
    static constexpr const char* kVictoryTitle = "Victory!";
    static constexpr const char* kDefeatTitle = "Run over";
    /// This is a victory.
    bool _isSucceess = false;
    /// Delay of the new-best sound, seconds of real time.
    float mBestDelayTimePlaySound = 0.5f;

    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;
    void OnClose() override;
    void Update() override;

    static void Reflect(engine::Reflector<FailureUI>& r);

    /// The payout after a video: the purse times 1.5, rounded up.
    static int64_t DoubledCoins(float coins);
    static int32_t DoubledDiamonds(int32_t diamonds);

private:
    void Return();
    void WatchAd();
    engine::Routine PayDoubled();
    /// The run is being paid out: no second payment by any button.
    bool _paying = false;

    engine::Tween _bestSound;
};

}  // namespace game
