#pragma once
// The menu's coin counter: the purse's coins, kept up to date, and the icon rewards fly to.
#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MainCoinArea : public UIViewBase {
public:
    engine::ui::Image* ui_Icon = nullptr;
    engine::ui::Text* ui_Count = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    static void Reflect(engine::Reflector<MainCoinArea>& r);

private:
    void OnCoinChanged(double coins);
};

}  // namespace game
