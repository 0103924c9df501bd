/*
 * Draws one hero card from a copied profile record and handles its buttons. A press on the card
 * raises a selection event that all cards hear, so the one open before closes its action bar.
 * Choosing a hero works the same way with a second event that clears the other cards' in-use
 * marks. The copy in _info can go stale, so later steps use its id to read the profile again.
 */
#include "game/ui/meta/MainHeroItem.h"

#include <any>
#include <functional>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/config/HeroBean.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/StringFormat.h"
#include "game/ui/meta/GuidePrompt.h"
#include "game/ui/meta/HeroInfoUI.h"
#include "game/ui/meta/HeroRows.h"
#include "game/ui/meta/MenuTuning.h"
#include "game/ui/meta/MetaAnalytics.h"
#include "game/ui/Show.h"

namespace game {

void MainHeroItem::Awake() {
    UIViewBase::Awake();
    GameEvent::OnMainHeroItemSelected.Add(this, &MainHeroItem::OnOtherSelected);
    GameEvent::OnMainHeroItemUse.Add(this, &MainHeroItem::OnUseButtonCallBack);
}

void MainHeroItem::OnDestroy() {
    GameEvent::OnMainHeroItemSelected.Remove(this, &MainHeroItem::OnOtherSelected);
    GameEvent::OnMainHeroItemUse.Remove(this, &MainHeroItem::OnUseButtonCallBack);
}

// Redraws the card in one of two states: open when the hero has a level or any cards, locked
// otherwise. A hero at level 0 with cards therefore looks open and shows level 0.
void MainHeroItem::RefreshData(const HeroInfoModel& record) {
    _info = record;
    _bean = &HeroRows::NextLevelUp(record);
    const UserInfoManager* profile = UserInfoManager::Instance();
    if (record.level > 0 || record.count != 0) {
        Show(ui_HSelect, false);
        Show(ui_HMask, false);
        // Despite its name, this object is on for an open card and off for a locked one; ui_HMask
        // is what covers a locked card.
        if (ui_HLock) ui_HLock->SetActive(true);
        if (ui_HName) ui_HName->SetText(_bean->Hero_name);
        if (ui_HLevelTxt) ui_HLevelTxt->SetText(StringFormat::Format("{0}", record.level));
        if (ui_HSelectBtn) ui_HSelectBtn->SetInteractable(true);
        if (!HeroRows::IsTopLevel(record)) {
            if (ui_HSlider) {
                ui_HSlider->gameObject()->SetActive(true);
                // With 3 cards of 10 the slider stands at 0.3; a cost of zero shows it full
                // instead of dividing by zero.
                ui_HSlider->SetValue(_bean->Card_cost > 0 ? static_cast<float>(record.count) / static_cast<float>(_bean->Card_cost) : 1.0f);
            }
            Show(ui_HUpdate, HeroRows::CanLevelUp(record, profile->money()));
            if (ui_HCards) ui_HCards->SetText(StringFormat::Format("{0} / {1}", record.count, _bean->Card_cost));
        } else {
            if (ui_HSlider) ui_HSlider->gameObject()->SetActive(false);
            Show(ui_HUpdate, false);
            if (ui_HCards) ui_HCards->SetText(StringFormat::Format("{0}", record.count));
        }
        // The chosen hero is stored counting from 0 and record ids count from 1, so a stored 0
        // marks hero 1.
        Show(ui_HInUse, record.id == profile->_data.mHeroChooseId + 1);
    } else {
        Show(ui_HSelect, false);
        if (ui_HLock) ui_HLock->SetActive(false);
        Show(ui_HMask, true);
    }
    // Pictures are set once per card.
    if (ui_HIcon && !ui_HIcon->sprite()) ui_HIcon->SetSprite(MenuTuning::Sprite(_bean->Icon_name));
    if (ui_HIttemBg && !ui_HIttemBg->sprite()) ui_HIttemBg->SetSprite(MenuTuning::Sprite(_bean->Icon_Card));
    // Every refresh also closes the action bar, so a card redrawn by a coin or card change loses
    // its selection.
    OnItemSlecelt(nullptr);
}

void MainHeroItem::OnButtonClick(engine::ui::Button* item) {
    // Button fields may be null, and a null item would match the first unset one.
    if (!item) return;
    if (item == ui_HSelectBtn) {
        // A second press on the selected card closes its bar.
        if (_isSelect) {
            OnItemSlecelt(nullptr);
            return;
        }
        GameManager* gm = GameManager::Instance();
        // Read before CheckGuideAndSetEnd below, which may change the guide state it depends on.
        const bool endsEleven = gm->mIsOnGuide && gm->mGuideStepOnScreen == 11;
        OnSelectBtnEvent();
        gm->CheckGuideAndSetEnd(11);
        // The hero chain goes on with this card's level-up button, when it can be pressed.
        if (endsEleven && GuidePrompt::Pending(12) && ui_HUpdate && ui_HUpdate->gameObject()->activeInHierarchy())
            GuidePrompt::Open(12);
    } else if (item == ui_HUse) {
        UserInfoManager* profile = UserInfoManager::Instance();
        // Stored before the refresh below, which compares against it to show this card's in-use
        // mark.
        profile->_data.mHeroChooseId = _info.id - 1;
        if (ui_HInUse) {
            auto* t = &ui_HInUse->gameObject()->transform();
            // The mark starts at three times its size and shrinks to normal; RefreshData then
            // makes it visible.
            t->SetLocalScale({3, 3, 3});
            _useTween.Kill();
            _useTween = engine::Tweens::DoScale(t, 1.0f, kUseSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
        }
        RefreshData(profile->_data.mHeroInfo[static_cast<size_t>(_info.id - 1)]);
        GameEvent::OnMainHeroItemUse.Raise(*this);
        MetaAnalytics::Log("LogEventHero_BtnClick_Use", {std::to_string(_info.id), std::to_string(_info.level)});
    } else if (item == ui_HLevelUp) {
        OpenInfo(true);
        GameManager::Instance()->CheckGuideAndSetEnd(12);
        if (ui_HSelectBtn && !ui_HSelectBtn->interactable()) ui_HSelectBtn->SetInteractable(true);
    } else if (item == ui_HInfo) {
        OpenInfo(false);
    }
}

void MainHeroItem::OpenInfo(bool forLevelUp) {
    engine::ObjectRef<MainHeroItem> self(this);
    // Declared as std::function because std::any keeps the exact type, and a bare lambda would not
    // be found as the callback the screen expects. The reference inside makes it do nothing if the
    // card is gone by then.
    std::function<void()> onClose = [self] {
        if (MainHeroItem* card = self.Get()) card->OnInfoUIClose();
    };
    UIManager::Instance()->ShowUI<HeroInfoUI>(UIType::HeroInfoUI,
                                              std::vector<std::any>{_bean, forLevelUp, onClose});
}

// Opens the action bar. The event goes first so that another open card closes; this card's own
// handler ignores it.
void MainHeroItem::OnSelectBtnEvent() {
    GameEvent::OnMainHeroItemSelected.Raise(*this);
    if (ui_HSelect) {
        auto* t = &ui_HSelect->gameObject()->transform();
        ui_HSelect->gameObject()->SetActive(true);
        t->SetLocalScale({0, 0, 0});
        // The previous tween is stopped so that two never drive the same scale.
        _selectTween.Kill();
        _selectTween = engine::Tweens::DoScale(t, 1.0f, kSelectSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    if (ui_IconBg) {
        auto* t = &ui_IconBg->gameObject()->transform();
        t->SetLocalScale(_bgNormalScale);
        _bgTween.Kill();
        _bgTween = engine::Tweens::DoScale(t, 1.0f, kSelectSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    _isSelect = true;
    // Changes the order among siblings but not in MainHero::mItems, which still matches heroes by
    // position.
    transform()->SetAsLastSibling();
    const UserInfoManager* profile = UserInfoManager::Instance();
    const HeroInfoModel& record = profile->_data.mHeroInfo[static_cast<size_t>(_info.id - 1)];
    // Decides between two buttons that are never shown together: level up when cards and coins
    // suffice, info otherwise, including at the top level.
    const bool canLevel = HeroRows::CanLevelUp(record, profile->money());
    Show(ui_HLevelUp, canLevel);
    Show(ui_HInfo, !canLevel);
    Show(ui_HUse, _info.id != profile->_data.mHeroChooseId + 1);
}

// Closes the bar in two cases: another card was selected while this one is open, or item is null.
// This card itself, or another card while this one is closed, changes nothing.
void MainHeroItem::OnItemSlecelt(MainHeroItem* item) {
    if (item == this) return;
    if (!_isSelect && item != nullptr) return;
    _isSelect = false;
    if (ui_HSelectBtn) ui_HSelectBtn->SetInteractable(true);
    Show(ui_HLevelUp, false);
    Show(ui_HInfo, false);
    Show(ui_HUse, false);
    // The frame is hidden only after it has shrunk; during RefreshData it is already off, so no
    // animation plays.
    if (ui_HSelect && ui_HSelect->gameObject()->activeSelf()) {
        engine::ObjectRef<engine::ui::Image> frame(ui_HSelect);
        _selectTween.Kill();
        _selectTween = engine::Tweens::DoScale(&ui_HSelect->gameObject()->transform(), 0.0f, kSelectSeconds)
                           .SetEase(engine::Ease::OutBack)
                           .SetUpdate(true)
                           .OnComplete([frame] {
                               if (engine::ui::Image* f = frame.Get()) f->gameObject()->SetActive(false);
                           });
    }
}

void MainHeroItem::OnUseButtonCallBack(MainHeroItem& item) {
    // Only clears marks; the chosen card sets its own in RefreshData.
    if (&item != this) Show(ui_HInUse, false);
}

// The hero screen may have raised the level or spent cards, so the record is read again; an id
// outside the list leaves the card as it was.
void MainHeroItem::OnInfoUIClose() {
    const auto& heroes = UserInfoManager::Instance()->_data.mHeroInfo;
    if (_info.id >= 1 && static_cast<size_t>(_info.id) <= heroes.size()) RefreshData(heroes[static_cast<size_t>(_info.id - 1)]);
}

void MainHeroItem::Reflect(engine::Reflector<MainHeroItem>& r) {
    r.Base<UIViewBase>()
        .Field("ui_HSelect", &MainHeroItem::ui_HSelect)
        .Field("ui_HIttemBg", &MainHeroItem::ui_HIttemBg)
        .Field("ui_HLock", &MainHeroItem::ui_HLock)
        .Field("ui_HMask", &MainHeroItem::ui_HMask)
        .Field("ui_HInUse", &MainHeroItem::ui_HInUse)
        .Field("ui_HIcon", &MainHeroItem::ui_HIcon)
        .Field("ui_HSlider", &MainHeroItem::ui_HSlider)
        .Field("ui_HCards", &MainHeroItem::ui_HCards)
        .Field("ui_HLevelTxt", &MainHeroItem::ui_HLevelTxt)
        .Field("ui_HName", &MainHeroItem::ui_HName)
        .Field("ui_HUpdate", &MainHeroItem::ui_HUpdate)
        .Field("ui_HSelectBtn", &MainHeroItem::ui_HSelectBtn)
        .Field("ui_HLevelUp", &MainHeroItem::ui_HLevelUp)
        .Field("ui_HInfo", &MainHeroItem::ui_HInfo)
        .Field("ui_HUse", &MainHeroItem::ui_HUse)
        .Field("ui_GuidePoint", &MainHeroItem::ui_GuidePoint)
        .Field("ui_IconBg", &MainHeroItem::ui_IconBg);
}

}  // namespace game

SW_COMPONENT(game::MainHeroItem)
