#pragma once
// One card slot of the chest opening screen: a card back framed by its rarity until the cards
// turn, then the hero's face with the number of cards won; a legendary card glows once face up.
#include "engine/tween/Tweens.h"
#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct CardsBean;

class BoxUIItem : public UIViewBase {
public:
    engine::ui::Image* ui_blue = nullptr;
    engine::ui::Image* ui_purpre = nullptr;
    engine::ui::Image* ui_yellor = nullptr;
    engine::ui::Image* ui_Icon = nullptr;
    engine::ui::Text* ui_CountText = nullptr;
    engine::ui::Image* mBg = nullptr;
    engine::GameObject* mEffect = nullptr;

    /// Shows the slot with `card` face down, or hides it (card null or isShow false).
    void InitData(bool isShow, const CardsBean* card);
    /// Turns the card face up with its count.
    void ChangeUI(const CardsBean& card, int32_t count);

    static void Reflect(engine::Reflector<BoxUIItem>& r);

private:
    engine::Tween _glow;
};

}  // namespace game
