#pragma once
// Shows the hero card won on the reward track, framed by its rarity.
#include <any>
#include <string>
#include <vector>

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

class LevelRewardHeroUI : public UIBase {
public:
    engine::ui::Button* ui_close = nullptr;
    engine::ui::Image* ui_Icon = nullptr;
    engine::ui::Image* ui_IconBg = nullptr;
    /// Frames for normal, epic and legendary cards.
    engine::ui::Image* ui_blue = nullptr;
    engine::ui::Image* ui_purpre = nullptr;
    engine::ui::Image* ui_yellor = nullptr;
    engine::Animator* ui_cards = nullptr;

    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;

    static void Reflect(engine::Reflector<LevelRewardHeroUI>& r);

private:
    bool _isPay = false;
    LevelRewardBean _data;
};

}  // namespace game
