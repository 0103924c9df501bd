#pragma once
// The skill choice screen after a won level: it stops the game, deals three skill cards and
// lets the player take one. Taking a card applies it to the hero's battle stats; closing the
// screen, by any path, hands control back to the game flow through the callback it was opened
// with (once) and resumes the game.
#include <any>
#include <functional>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/core/config/SkillBean.h"
#include "game/core/ui/UIBase.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class ChooseUIItem;
class PlayerDamgaInfoModle;

class ChooseUI : public UIBase {
public:
    ChooseUIItem* ui_First = nullptr;
    ChooseUIItem* ui_Second = nullptr;
    ChooseUIItem* ui_Third = nullptr;
    /// Pay diamonds for a new draw.
    engine::ui::Button* ui_ReRoll = nullptr;
    /// Watch a rewarded video to take all three cards.
    engine::ui::Button* ui_GetAll = nullptr;
    /// Price of a new draw.
    engine::ui::Text* ui_ReRollText = nullptr;
    /// Plays the card deal ("choose"), on real time.
    engine::Animator* mAnimator = nullptr;
    /// The automatic-choice countdown.
    engine::ui::Text* ui_AutoChooseTime = nullptr;
    /// Slot index picked by the automatic choice; -1 when none.
    int32_t _skillId = -1;
    /// Given at opening; called once when the screen closes.
    std::function<void()> _onClose;
    /// The offered cards, in slot order.
    std::vector<SkillBean> info;

    const std::vector<SkillBean>& mInfo() const { return info; }

    /// Applies `card` to the hero's battle stats (announced on OnChooseEnd); false when no hero
    /// is in play.
    static bool ApplyCard(const SkillBean& card);
    /// The hero's battle stat block, or null outside battle.
    static PlayerDamgaInfoModle* HeroStats();

    /// Marks this opening's choice as made; false when it already was (a second press while
    /// the screen slides out takes nothing).
    bool BeginTake();

    void Awake() override;
    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;
    void Close() override;
    void OnClose() override;

    static void Reflect(engine::Reflector<ChooseUI>& r);

private:
    /// Deals three cards: two ordinary ones and a third that is a level-skill card on the
    /// level positions rolled for it, each by weight and never twice in one offer. A paid
    /// new draw (`isUseDiamond`) takes all three from every card the run may still be offered.
    void RefreshData(bool isUseDiamond = false);
    /// Watches the deal on real time: the buttons wait for it to end; then a pulse for a top
    /// card, a short pause, the highlights of special cards and the automatic choice.
    engine::Routine WatchDeal();
    /// Takes all three cards for a rewarded video; no video leaves the cards as they are.
    void GetAllByVideo();
    void SetButtonsClickable(bool clickable);
    void CheckAutoChoose();
    /// Takes every offered card, in slot order, and closes.
    void TakeAll();
    /// Takes the card of slot `slot` as a press of its button does.
    void TakeSlot(size_t slot);
    void StopCountDown();

    engine::Tween _delay;
    bool _taken = false;

    std::vector<ChooseUIItem*> _items;
};

}  // namespace game
