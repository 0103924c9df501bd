#pragma once
// The developer panel, in every build: coins, diamonds and hero cards into the profile, every
// stat upgrade at its maximum, the automatic skill choice switches, and the battle camera's
// field of view, pitch and orbit. Only the F1 key opens and closes it (DebugPanelKey); no
// button of the game leads here. Showing it pauses the game; hiding it resumes a game it paused.
#include <any>

#include "engine/tween/Tweens.h"
#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class InputField;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class DebugUI : public UIBase {
public:
    engine::ui::InputField* ui_MoneyText = nullptr;
    engine::ui::Button* ui_AddMoneyBtn = nullptr;
    engine::ui::InputField* ui_DiamondText = nullptr;
    engine::ui::Button* ui_AddDiamondBtn = nullptr;
    engine::ui::CanvasGroup* ui_Bg = nullptr;
    engine::ui::InputField* ui_CardId = nullptr;
    engine::ui::InputField* ui_CardCount = nullptr;
    engine::ui::Button* ui_AddCardBtn = nullptr;
    engine::ui::Button* ui_AllUpGradeMax = nullptr;
    engine::ui::Button* ui_AutoChoose = nullptr;
    engine::ui::Button* ui_AutoChooseGetAll = nullptr;
    /// Camera field of view and pitch.
    engine::ui::Slider* ui_Slider = nullptr;
    engine::ui::Slider* ui_Slider1 = nullptr;
    engine::ui::Text* ui_Begin = nullptr;
    engine::ui::Text* ui_End = nullptr;
    engine::ui::Text* ui_Begin1 = nullptr;
    engine::ui::Text* ui_End1 = nullptr;
    engine::ui::InputField* ui_RotateTime = nullptr;
    engine::ui::Button* ui_Rotate = nullptr;
    engine::ui::Button* ui_EndRotate = nullptr;
    engine::ui::Button* ui_CBack = nullptr;
    engine::ui::Button* ui_SetFov = nullptr;
    engine::ui::InputField* ui_FovValue = nullptr;
    engine::ui::Button* ui_SetFov1 = nullptr;
    engine::ui::InputField* ui_FovValue1 = nullptr;
    engine::ui::Button* ui_Close = nullptr;

    bool _isOnShow = false;
    /// The game was paused already when the panel came up (the menu, the pause screen): hiding
    /// the panel leaves it paused.
    bool _wasPaused = false;

    static constexpr float kFadeSeconds = 0.5f;

    void Show();
    void Hidden();
    void OnSliderChange(float value);
    void OnSlider1Change(float value);
    /// Every stat upgrade at the develop table's last level.
    static void LevelUpAll();

    void Awake() override;
    void OnDestroy() override;
    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;
    static void Reflect(engine::Reflector<DebugUI>& r);

private:
    void ShowSwitches();

    engine::Tween _fade;
};

}  // namespace game
