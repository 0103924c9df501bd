#pragma once
// Announces a switch won on the reward track (automatic skill choice, faster battle speed).
#include <any>

#include "game/core/config/LevelRewardBean.h"
#include "game/core/ui/UIBase.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class LevelRewardAuto : public UIBase {
public:
    engine::ui::Image* ui_Icon = nullptr;
    engine::ui::Button* ui_close = nullptr;
    engine::Animator* ui_Bg = nullptr;

    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;

    static void Reflect(engine::Reflector<LevelRewardAuto>& r);

private:
    LevelRewardBean _data;
};

}  // namespace game
