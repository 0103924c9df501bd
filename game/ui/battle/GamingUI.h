#pragma once
// The battle HUD: the hero's health and mana, the level's kill progress, the boss's health and
// the invincible-boss notice, the run's purse counters, the current and next level markers and
// the strip of all levels of the scene, the drawing area for spells, and the buttons for
// pause, the spell book, automatic skill choice and game speed. At every level start it
// refreshes; when the level's coins land it counts the purse up and tells the game flow
// (OnFlyCoineEndCallBack).
#include <any>
#include <cstdint>

#include "engine/tween/Tweens.h"
#include "game/core/ui/UIBase.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class GamingLevelInfo;
class MainRecongnizerResult;

class GamingUI : public UIBase {
public:
    /// Kill progress of the level.
    engine::ui::Slider* mKillSlider = nullptr;
    engine::ui::Slider* ui_Health = nullptr;
    /// Opens the pause screen.
    engine::ui::Button* ui_PauseBtn = nullptr;
    /// Opens the spell book.
    engine::ui::Button* ui_Book = nullptr;
    engine::ui::Image* ui_CurrentIcon = nullptr;
    engine::ui::Image* ui_NextIcon = nullptr;
    engine::ui::Text* ui_CurrentTxt = nullptr;
    engine::ui::Text* ui_NextTxt = nullptr;
    engine::ui::Slider* ui_BossHealth = nullptr;
    /// Mana.
    engine::ui::Slider* ui_Magic = nullptr;
    engine::ui::Text* ui_MoneyText = nullptr;
    engine::ui::Text* ui_DiamondText = nullptr;
    engine::ui::Text* ui_PlayerHealth = nullptr;
    engine::ui::Text* ui_MagicText = nullptr;
    /// The spell drawing area.
    engine::ui::RectTransform* ui_DrawArea = nullptr;
    /// Automatic skill choice on or off.
    engine::ui::Button* ui_AutoChoose = nullptr;
    /// The game-speed panel with its slower and faster buttons.
    engine::GameObject* ui_TimeScaleBg = nullptr;
    engine::ui::Button* ui_TL = nullptr;
    engine::ui::Button* ui_TR = nullptr;
    engine::ui::Text* ui_ScaleText = nullptr;
    GamingLevelInfo* ui_LevelInfo = nullptr;
    engine::Animator* ui_InvicibaleBossNotice = nullptr;
    /// The free drawing surface.
    MainRecongnizerResult* ui_DrawAreaFree = nullptr;
    /// The counts the counters show.
    float _currentCoinCount = 0;
    float _currentDiaCount = 0;

    /// The live HUD, or null (the coin drops reach it through this).
    static GamingUI* Current();
    /// Counts the purse counters up over `time` real seconds, then raises OnFlyCoineEndCallBack.
    void OnCoinFlyEnd(float time);
    /// Refreshes the counters, markers, bars, buttons and the level strip for a level start.
    void UpdateUI();
    /// Shows or hides the notice that the boss cannot be hurt for now.
    void ShowInvicibaleBossNotice(bool isShow);
    /// The speed panel's text for a speed step: "1.5x", "2.0x", ...
    static std::string SpeedText(float timeScale);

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
    void RefreshAutoChoose();
    void RefreshTimeScale();
    void ShowBar(engine::ui::Slider* bar, float target, float dt);
    /// Ends a stroke under way once another screen lies over the HUD.
    void EndCoveredStroke();
    /// The health text: "{health} / {HP}", health held at 0 once the tower has fallen.
    static std::string HealthText(int64_t health, int64_t hp);

    engine::Tween _coinTween;
    engine::Tween _diamondTween;
    /// What the health and mana texts show, so they are only rewritten when they change.
    int64_t _shownHealth = -1;
    int64_t _shownHP = -1;
    int64_t _shownMana = -1;
    int64_t _shownManaCap = -1;
};

}  // namespace game
