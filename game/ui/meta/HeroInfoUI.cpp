/*
 * Shows one hero, either as a plain view or with the price of the next level, and carries out the
 * level-up. Two sources are read side by side: _bean, the table row of the hero's current level,
 * gives prices and pictures, while Record gives the level and card count from the profile. Refresh
 * draws everything and ends in CheckButton, which the coin and card events also call alone to keep
 * the price part current. A level-up changes the profile first, then moves _bean to the new
 * level's row and refreshes, so that both sources describe the same level again.
 */
#include "game/ui/meta/HeroInfoUI.h"

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/config/HeroManager.h"
#include "game/core/config/HeroSkillManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/NumberExt.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/StringFormat.h"
#include "game/ui/meta/GuidePrompt.h"
#include "game/ui/meta/HeroInfoItem.h"
#include "game/ui/meta/HeroRows.h"
#include "game/ui/meta/MenuTuning.h"
#include "game/ui/meta/MetaAnalytics.h"
#include "game/ui/Show.h"

namespace game {

// The screen listens from here until OnDestroy, also while it is hidden; the handlers themselves
// check whether it is showing.
void HeroInfoUI::Awake() {
    UIBase::Awake();
    if (mLevelUpEffect) mLevelUpEffect->SetActive(false);
    GameEvent::OnUserCoinChanged.Add(this, &HeroInfoUI::OnWalletChanged);
    GameEvent::OnUserCarNumberChanged.Add(this, &HeroInfoUI::OnCardsChanged);
}

// Takes back the two subscriptions made in Awake with the same object and method pairs; one left
// behind would call into a destroyed screen.
void HeroInfoUI::OnDestroy() {
    GameEvent::OnUserCoinChanged.Remove(this, &HeroInfoUI::OnWalletChanged);
    GameEvent::OnUserCarNumberChanged.Remove(this, &HeroInfoUI::OnCardsChanged);
    UIBase::OnDestroy();
}

// Takes a list of the hero row (const HeroBean*), the level-up flag and an optional closing
// callback. A list of fewer than two entries is not read at all, so it closes the screen just as a
// missing row does. A second entry that is not a bool leaves the plain view.
void HeroInfoUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    _bean = nullptr;
    _onClose = nullptr;
    _isLevelUp = false;
    if (const auto* args = std::any_cast<std::vector<std::any>>(&userData); args && args->size() >= 2) {
        if (const auto* bean = std::any_cast<const HeroBean*>(&(*args)[0])) _bean = *bean;
        if (const auto* flag = std::any_cast<bool>(&(*args)[1])) _isLevelUp = *flag;
        if (args->size() >= 3)
            if (const auto* cb = std::any_cast<std::function<void()>>(&(*args)[2])) _onClose = *cb;
    }
    if (!_bean) {
        PlatformLog::LogError("HeroInfoUI: opened without a hero row; closing");
        Close();
        return;
    }
    // The burst of a level-up may still have been showing when the screen was last closed.
    if (mLevelUpEffect) mLevelUpEffect->SetActive(false);
    Refresh();
}

// Hero ids start at 1 and the profile's list at 0, so hero 3 is entry 2. The result points into
// the profile itself and is null without a row or for an id outside the list. Callers look it up
// again instead of keeping it, as OnButtonClick does after the level-up.
HeroInfoModel* HeroInfoUI::Record() const {
    if (!_bean) return nullptr;
    auto& heroes = UserInfoManager::Instance()->_data.mHeroInfo;
    const int32_t index = _bean->Hero_id - 1;
    if (index < 0 || static_cast<size_t>(index) >= heroes.size()) return nullptr;
    return &heroes[static_cast<size_t>(index)];
}

void HeroInfoUI::Refresh() {
    const HeroInfoModel* hero = Record();
    if (!hero) return;
    if (ui_Name) ui_Name->SetText(_bean->Hero_name);
    const HeroSkillBean& passive = HeroSkillManager::Instance()->GetDataBuyId(_bean->Common_id - 1);
    if (ui_AddIcon) ui_AddIcon->SetSprite(MenuTuning::Sprite(passive.Icon_Skill));
    if (ui_HeroBg) ui_HeroBg->SetSprite(MenuTuning::Sprite(_bean->Icon_Card));
    if (ui_Icon) ui_Icon->SetSprite(MenuTuning::Sprite(_bean->Icon_name));
    const bool top = HeroRows::IsTopLevel(*hero);
    // The level-up view treats level 0 as a hero not yet owned and hides the passive skill and
    // level. An owned hero at level 4 reads "Lv.4 -> 5", and one at the top level just its level.
    // The plain view shows all of it whatever the level, with Num_Now as the skill's value in
    // place of Num_Skill.
    if (_isLevelUp) {
        const bool owned = hero->level != 0;
        Show(ui_AddInfo, owned);
        Show(ui_Add, owned);
        Show(ui_AddIcon, owned);
        Show(ui_Level, owned);
        if (owned) {
            if (ui_AddInfo) ui_AddInfo->SetText(passive.Num_Skill);
            if (ui_Add) ui_Add->SetText(passive.Des_Skill);
            if (ui_Level)
                ui_Level->SetText(top ? StringFormat::Format("Lv.{0}", hero->level)
                                      : StringFormat::Format("Lv.{0} -> {1}", hero->level, hero->level + 1));
        }
    } else {
        Show(ui_AddInfo, true);
        Show(ui_Add, true);
        Show(ui_AddIcon, true);
        Show(ui_Level, true);
        if (ui_Level) ui_Level->SetText(StringFormat::Format("Lv.{0}", hero->level));
        if (ui_AddInfo) ui_AddInfo->SetText(passive.Num_Now);
        if (ui_Add) ui_Add->SetText(passive.Des_Skill);
    }
    RefreshSkills(hero->level);
    CheckButton();
}

// Star and End are the first and last row of the hero, counted from 1 and both included: 11 and 20
// walk positions 10 to 19. Of these, the rows with Skill_lock set are the unlocks, gathered in
// table order so that the k-th unlock goes to the k-th item. Positions outside the table are
// skipped.
void HeroInfoUI::RefreshSkills(int32_t level) {
    mLevels.clear();
    const auto& rows = HeroManager::Instance()->GetAllData();
    for (int32_t p = _bean->Star - 1; p <= _bean->End - 1; ++p)
        if (p >= 0 && static_cast<size_t>(p) < rows.size() && rows[static_cast<size_t>(p)].Skill_lock)
            mLevels.push_back(&rows[static_cast<size_t>(p)]);
    for (size_t k = 0; k < mItems.size(); ++k) {
        if (!mItems[k]) continue;
        // A hero with fewer unlocks than rows leaves the rest hidden.
        mItems[k]->gameObject()->SetActive(k < mLevels.size());
        // Past the last unlock there is no mLevels entry to read; the item has already been hidden
        // above.
        if (k >= mLevels.size()) continue;
        const HeroSkillBean& skill = HeroSkillManager::Instance()->GetDataBuyId(mLevels[k]->Skill_id - 1);
        mItems[k]->RefreshUI(skill, *mLevels[k], level);
    }
}

// Redraws what depends on coins and cards. It relies on _bean being the row of the hero's current
// level, since both prices come from it.
void HeroInfoUI::CheckButton() {
    const HeroInfoModel* hero = Record();
    if (!hero) return;
    if (ui_CardInfo)
        ui_CardInfo->SetText(_isLevelUp ? StringFormat::Format("{0} / {1}", hero->count, _bean->Card_cost)
                                        : StringFormat::Format("{0}", hero->count));
    const bool top = HeroRows::IsTopLevel(*hero);
    if (mCardsFill) {
        // More cards than the level asks fill the bar, as on the hero's card.
        const float share = top || _bean->Card_cost <= 0
                                ? 1.0f
                                : static_cast<float>(hero->count) / static_cast<float>(_bean->Card_cost);
        mCardsFill->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
    }
    if (!ui_LevelUp) return;
    if (!top) {
        ui_LevelUp->gameObject()->SetActive(true);
        // The same two conditions are tested again on the press, so the button's state is a hint
        // and not the check that guards the payment.
        ui_LevelUp->SetInteractable(UserInfoManager::Instance()->money() >= _bean->Coin_cost &&
                                    hero->count >= _bean->Card_cost);
        if (ui_Money) ui_Money->SetText(NumberExt::FormatKM(_bean->Coin_cost, 1));
    } else {
        ui_LevelUp->gameObject()->SetActive(false);
        // Replaces the "7 / 20" written above with a plain "7", because a top-level hero has no
        // next price to measure against.
        if (ui_CardInfo) ui_CardInfo->SetText(StringFormat::Format("{0}", hero->count));
    }
}

// The value sent with the event is not used; CheckButton reads the profile afresh. A hidden screen
// can skip the event because OnOpen refreshes everything.
void HeroInfoUI::OnWalletChanged(double) {
    if (gameObject()->activeSelf() && _bean) CheckButton();
}
void HeroInfoUI::OnCardsChanged(int32_t) {
    if (gameObject()->activeSelf() && _bean) CheckButton();
}

void HeroInfoUI::OnOpenAnimationEnd() {
    // The hero chain ends here, on the level-up button, when its card's level-up opened this
    // screen; a level-up outside the chain is not interrupted by a prompt that would count nothing.
    if (_isLevelUp && GameManager::Instance()->mLastGuideId == 12 && GuidePrompt::Pending(13)) GuidePrompt::Open(13);
}

void HeroInfoUI::OnButtonClick(engine::ui::Button* item) {
    if (item == ui_Close) {
        // Copied first so that the callback does not depend on what closing does to the screen,
        // and run after Close so that it finds the screen already closed.
        std::function<void()> onClose = _onClose;
        Close();
        if (onClose) onClose();
        return;
    }
    if (item != ui_LevelUp || !_bean) return;
    // A level-up pressed for the tutorial's last hero step is not the player's own; the step ends
    // with the press, so whether one was showing is read first.
    const bool forTheTutorial = GameManager::Instance()->mIsOnGuide;
    GameManager::Instance()->CheckGuideAndSetEnd(13);
    HeroInfoModel* hero = Record();
    if (!hero || HeroRows::IsTopLevel(*hero)) return;
    UserInfoManager* profile = UserInfoManager::Instance();
    // The level-up pays the price shown: cards and coins of the row it starts from. Both are
    // checked before either is taken, so a level is never half paid.
    const HeroBean& from = *_bean;
    // The button may have been drawn before the coins or cards changed, so a refused press redraws
    // it.
    if (hero->count < from.Card_cost || profile->money() < from.Coin_cost) {
        CheckButton();
        return;
    }
    const int32_t id = from.Hero_id - 1;
    bool levelled = false;
    // The flag is a local captured by reference and read on the next line, so the callback has to
    // run before LevelUpHeroWithId returns. The card cost goes in with this call; the coins are
    // taken separately, and only once it has reported success.
    profile->LevelUpHeroWithId(id, from.Card_cost, [&levelled](bool ok) { levelled = ok; });
    if (!levelled) return;
    profile->UseMoney(from.Coin_cost);
    HeroInfoModel* after = Record();
    // Level and start both count from 1, hence the 2: with start 11, level 1 gives 10, the hero's
    // first row, and level 3 gives 12. Without this move the next press would charge the old
    // level's price.
    _bean = &HeroManager::Instance()->GetDataBuyId(after->level + after->start - 2);
    if (!forTheTutorial)
        MetaAnalytics::Log("LogEventHero_BtnClick_Levelup", {std::to_string(from.Hero_id), std::to_string(after->level)});
    if (mLevelUpEffect) {
        mLevelUpEffect->SetActive(true);
        auto* t = &mLevelUpEffect->transform();
        t->SetLocalScale({0.6f, 0.6f, 0.6f});
        // The effect can be destroyed before the 0.6 s are over, so the completion goes through a
        // reference that it checks.
        engine::ObjectRef<engine::GameObject> fx(mLevelUpEffect);
        // A second level-up within the burst starts it over; the earlier tween must not go on
        // driving the same scale.
        _effectTween.Kill();
        _effectTween = engine::Tweens::DoScale(t, 1.4f, 0.6f)
                           .SetEase(engine::Ease::OutQuart)
                           .SetUpdate(true)
                           .OnComplete([fx] {
                               if (engine::GameObject* g = fx.Get()) g->SetActive(false);
                           });
    }
    // Level, price, skill covers and button all depend on the new row, so the whole screen is
    // redrawn and not just the button.
    Refresh();
    // Cards were taken without a card event; the panel behind hears it through the coin change.
}

// The order of mItems matters: RefreshSkills gives the hero's unlocks to the items in list order.
void HeroInfoUI::Reflect(engine::Reflector<HeroInfoUI>& r) {
    r.Base<UIBase>()
        .Field("ui_Bg", &HeroInfoUI::ui_Bg)
        .Field("ui_Close", &HeroInfoUI::ui_Close)
        .Field("ui_HeroBg", &HeroInfoUI::ui_HeroBg)
        .Field("ui_Icon", &HeroInfoUI::ui_Icon)
        .Field("ui_Name", &HeroInfoUI::ui_Name)
        .Field("ui_Level", &HeroInfoUI::ui_Level)
        .Field("ui_Add", &HeroInfoUI::ui_Add)
        .Field("ui_AddIcon", &HeroInfoUI::ui_AddIcon)
        .Field("ui_AddInfo", &HeroInfoUI::ui_AddInfo)
        .Field("ui_CardInfo", &HeroInfoUI::ui_CardInfo)
        .Field("ui_CardsBg", &HeroInfoUI::ui_CardsBg)
        .Field("mCardsFill", &HeroInfoUI::mCardsFill)
        .Field("ui_Money", &HeroInfoUI::ui_Money)
        .Field("ui_LevelUp", &HeroInfoUI::ui_LevelUp)
        .Field("mItems", &HeroInfoUI::mItems)
        .Field("mLevelUpEffect", &HeroInfoUI::mLevelUpEffect);
}

}  // namespace game

SW_COMPONENT(game::HeroInfoUI)
