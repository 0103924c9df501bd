#pragma once
// The hero screen: the hero's picture and level, its passive bonus, the skills it unlocks
// along its levels, and (opened for levelling) the level-up paid with cards and coins.
//
// Opened with a list of three: the Hero row of the next level-up (const HeroBean*), true to
// level up (false: information only), and a callback run after the screen closes.
#include <functional>
#include <vector>

#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class HeroInfoItem;
class HeroInfoModel;
struct HeroBean;

class HeroInfoUI : public UIBase {
public:
    engine::ui::Image* ui_Bg = nullptr;
    engine::ui::Button* ui_Close = nullptr;
    engine::ui::Image* ui_HeroBg = nullptr;
    engine::ui::Image* ui_Icon = nullptr;
    engine::ui::Text* ui_Name = nullptr;
    engine::ui::Text* ui_Level = nullptr;
    engine::ui::Text* ui_Add = nullptr;
    engine::ui::Image* ui_AddIcon = nullptr;
    engine::ui::Text* ui_AddInfo = nullptr;
    engine::ui::Text* ui_CardInfo = nullptr;
    engine::ui::Image* ui_CardsBg = nullptr;
    engine::ui::Text* ui_Money = nullptr;
    engine::ui::Button* ui_LevelUp = nullptr;
    std::vector<HeroInfoItem*> mItems;
    std::function<void()> _onClose;
    const HeroBean* _bean = nullptr;
    std::vector<const HeroBean*> mLevels;
    bool _isLevelUp = false;
    engine::GameObject* mLevelUpEffect = nullptr;
    /// The cards held toward the next level, as a share of what it asks (full once they are enough).
    engine::ui::Image* mCardsFill = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnOpen(UIType _type, std::any userData) override;
    void OnOpenAnimationEnd() override;
    void OnButtonClick(engine::ui::Button* item) override;

    static void Reflect(engine::Reflector<HeroInfoUI>& r);

private:
    void Refresh();
    void RefreshSkills(int32_t level);
    void CheckButton();
    void OnWalletChanged(double);
    void OnCardsChanged(int32_t);
    /// The profile record of the shown hero (null when the row names no held hero).
    HeroInfoModel* Record() const;

    engine::Tween _effectTween;
};

}  // namespace game
