#pragma once
// The upgrades panel of the main menu: eight stat rows opened two at a time by coin-priced
// stages, and, once every stage is open, a diamond-priced reset that refunds every coin spent
// on levels and puts every stat back to its start.
//
// The main menu instantiates it into its page view (MainPanels) and calls UpdateUI on open.
#include <string>
#include <vector>

#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MainUpgradeItem;

class MainUpgrade : public UIViewBase {
public:
    /// The stat rows in screen order; rows 2k and 2k+1 belong to stage k.
    std::vector<MainUpgradeItem*> mItems;
    /// Sprite names of the affordable and the unaffordable button look.
    std::string mNormalIcon = "btn_green";
    std::string mGrayIcon = "btn_grey";
    /// One unlock button, cover and price text per further stage (entry i opens stage i + 1).
    std::vector<engine::ui::Button*> mButtons;
    std::vector<engine::GameObject*> mUnlockBgs;
    /// The "Locked" place of each further stage, under its rows: shown only while the stage
    /// is still closed, so nothing of it shows between the cards of an open stage.
    std::vector<engine::GameObject*> mLockedSlots;
    std::vector<engine::ui::Text*> mUnlockTexts;
    engine::ui::Button* ui_ReSetSkil = nullptr;
    engine::ui::Text* ui_ReSetSkilText = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnButtonClick(engine::ui::Button* item) override;

    void UpdateUI();
    void OnMoneyChanged(double);
    void OnDiamondChange(int32_t);

    static void Reflect(engine::Reflector<MainUpgrade>& r);
};

}  // namespace game
