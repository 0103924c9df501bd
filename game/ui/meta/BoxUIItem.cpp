/*
 * Fills one card slot in two steps that must come in order: InitData activates the object and
 * shows the back with a rarity frame, and ChangeUI later swaps in the card's own sprites and the
 * count. ChangeUI neither activates the slot nor sets the frame, so it relies on InitData having
 * run with the same card.
 */
#include "game/ui/meta/BoxUIItem.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/config/CardsBean.h"
#include "game/core/util/StringFormat.h"
#include "game/ui/meta/MenuTuning.h"
#include "game/ui/Show.h"

namespace game {

void BoxUIItem::InitData(bool isShow, const CardsBean* card) {
    gameObject()->SetActive(isShow && card);
    // The glow loops without end, so it is stopped before the early return; a hidden or refilled
    // slot then carries nothing over from its last card.
    _glow.Kill();
    if (mEffect) mEffect->SetActive(false);
    if (!isShow || !card) return;
    if (mBg) mBg->SetSprite(MenuTuning::Sprite("Box_img_bei"));
    Show(ui_Icon, false);
    Show(ui_CountText, false);
    Show(ui_blue, card->Card_type == 1);
    Show(ui_purpre, card->Card_type == 2);
    Show(ui_yellor, card->Card_type != 1 && card->Card_type != 2);
}

void BoxUIItem::ChangeUI(const CardsBean& card, int32_t count) {
    Show(ui_Icon, true);
    Show(ui_CountText, true);
    if (mBg) mBg->SetSprite(MenuTuning::Sprite(card.Icon_Card));
    if (ui_Icon) ui_Icon->SetSprite(MenuTuning::Sprite(card.Icon_name));
    if (ui_CountText) ui_CountText->SetText(StringFormat::Format("X{0}", count));
    if (card.Card_type == 3 && mEffect) {
        mEffect->SetActive(true);
        auto* t = &mEffect->transform();
        t->SetLocalScale({0.9f, 0.9f, 0.9f});
        // Killed first, so that turning the slot twice does not leave two endless tweens writing
        // the same scale.
        _glow.Kill();
        _glow = engine::Tweens::DoScale(t, 1.1f, 0.6f)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetUpdate(true);
    }
}

void BoxUIItem::Reflect(engine::Reflector<BoxUIItem>& r) {
    r.Base<UIViewBase>()
        .Field("ui_blue", &BoxUIItem::ui_blue)
        .Field("ui_purpre", &BoxUIItem::ui_purpre)
        .Field("ui_yellor", &BoxUIItem::ui_yellor)
        .Field("ui_Icon", &BoxUIItem::ui_Icon)
        .Field("ui_CountText", &BoxUIItem::ui_CountText)
        .Field("mBg", &BoxUIItem::mBg)
        .Field("mEffect", &BoxUIItem::mEffect);
}

}  // namespace game

SW_COMPONENT(game::BoxUIItem)
