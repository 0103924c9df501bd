#pragma once
// One card slot of the skill choice screen: shows a card (its picture, background, name and
// description), takes it when pressed, and glows for special cards once the deal is over.
#include "game/core/config/SkillBean.h"
#include "game/core/ui/UIViewBase.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ChooseUI;

class ChooseUIItem : public UIViewBase {
public:
    ChooseUI* mParent = nullptr;
    engine::ui::Text* ui_Name = nullptr;
    engine::ui::Image* ui_Icon = nullptr;
    /// Takes this card.
    engine::ui::Button* ui_Btn = nullptr;
    engine::ui::Text* ui_Detail = nullptr;
    /// The card shown.
    SkillBean _data;
    /// The glow of special cards.
    engine::Animator* ui_Effect = nullptr;
    engine::ui::Image* ui_IconBg = nullptr;

    void RefreshData(const SkillBean& skillBean);
    void OnButtonClick(engine::ui::Button* item) override;
    /// Special cards (Type above 2) glow.
    void CheckEffect();
    void StopAllEffect();
    /// The atlas picture of `card` when it was taken `taken` times before in this run.
    static std::string PictureName(const SkillBean& card, int32_t taken);

    void Awake() override;
    static void Reflect(engine::Reflector<ChooseUIItem>& r);
};

}  // namespace game
