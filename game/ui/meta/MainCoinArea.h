#pragma once
// The coin counter of the menu: the purse, kept up to date, and a press that opens the store.
#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MainCoinArea : public UIViewBase {
public:
    engine::ui::Text* ui_AmountText = nullptr;
    engine::ui::Image* ui_Icon = nullptr;
    engine::ui::Button* ui_Btn = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnButtonClick(engine::ui::Button* item) override;
    void OnCoinChanged(double coins);

    static void Reflect(engine::Reflector<MainCoinArea>& r);
};

}  // namespace game
