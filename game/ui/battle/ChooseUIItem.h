#pragma once
// One card slot of the skill choice screen: shows a card and takes it when pressed.
#include "game/core/config/SkillBean.h"
#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class ChooseUI;

class ChooseUIItem : public UIViewBase {
public:
    ChooseUI* mParent = nullptr;
    engine::ui::Text* ui_Name = nullptr;
    engine::ui::Text* ui_Detail = nullptr;
    /// Takes this card.
    engine::ui::Button* ui_Btn = nullptr;
    /// The card shown.
    SkillBean _data;

    void RefreshData(const SkillBean& skillBean);
    void OnButtonClick(engine::ui::Button* item) override;

    static void Reflect(engine::Reflector<ChooseUIItem>& r);
};

}  // namespace game
