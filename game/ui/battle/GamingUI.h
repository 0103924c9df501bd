#pragma once
// The battle HUD: the hero's health, the level's kill progress, the run's purse counters and
// the current and next level markers. At every level start it refreshes; when the level's
// coins land it counts the purse up and tells the game flow (OnFlyCoineEndCallBack).
#include <any>
#include <cstdint>

#include "engine/tween/Tweens.h"
#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class GamingUI : public UIBase {
public:
    /// Kill progress of the level.
    engine::ui::Slider* mKillSlider = nullptr;
    engine::ui::Slider* ui_Health = nullptr;
    /// Opens the pause screen.
    engine::ui::Button* ui_PauseBtn = nullptr;
    engine::ui::Text* ui_PlayerHealth = nullptr;
    engine::ui::Text* ui_MoneyText = nullptr;
    engine::ui::Text* ui_DiamondText = nullptr;
    engine::ui::Text* ui_CurrentTxt = nullptr;
    engine::ui::Text* ui_NextTxt = nullptr;
    /// The counts the counters show.
    float _currentCoinCount = 0;
    float _currentDiaCount = 0;

    /// The live HUD, or null (the coin drops reach it through this).
    static GamingUI* Current();
    /// Counts the purse counters up over `time` real seconds, then raises OnFlyCoineEndCallBack.
    void OnCoinFlyEnd(float time);
    /// Refreshes the counters, markers and bars for a level start.
    void UpdateUI();

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnOpen(UIType _type, std::any userData) override;
    void OnClose() override;
    void OnButtonClick(engine::ui::Button* item) override;

    static void Reflect(engine::Reflector<GamingUI>& r);

private:
    void OnGameBegin();
    void ShowCounts();

    engine::Tween _coinTween;
    engine::Tween _diamondTween;
    /// What the health text shows, so it is only rewritten when it changes.
    int64_t _shownHealth = -1;
    int64_t _shownHP = -1;
};

}  // namespace game
