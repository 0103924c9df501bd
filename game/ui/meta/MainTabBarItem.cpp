/*
 * Keeps one bottom-bar tab in step with the player's profile: whether it can be pressed, which
 * look it wears and whether its attention dot shows. Update polls the unlock flag, while the
 * toggle's event and the menu's refresh both go through OnItemChanged, which drives the animator
 * and, for a tab that is on, runs that tab's own steps. CheckIsCanShowDot then decides the dot
 * from the mounted panels or the hero records. mId selects the behaviour throughout, so it has to
 * be set before Awake.
 */
#include "game/ui/meta/MainTabBarItem.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/core/config/HeroManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/fx/SoundsManger.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/meta/MainStore.h"
#include "game/ui/meta/MainStoreItem.h"
#include "game/ui/meta/MainUI.h"
#include "game/ui/meta/MainUpgrade.h"
#include "game/ui/meta/MainUpgradeItem.h"
#include "game/ui/meta/MainTabs.h"

namespace game {

using namespace main_tab;

// Only the heroes tab listens to the two hero events. OnDestroy tests mId again to undo exactly
// these subscriptions, so mId must not change in between.
void MainTabBarItem::Awake() {
    UIViewBase::Awake();
    if (mToggle) mToggle->onValueChanged.Add(this, &MainTabBarItem::OnToggleValue);
    if (mId == kHero) {
        GameEvent::OnUserCarNumberChanged.Add(this, &MainTabBarItem::OnHeroCountChange);
        GameEvent::OnGetNewHero.Add(this, &MainTabBarItem::OnGetNewCallBack);
    }
}

void MainTabBarItem::OnDestroy() {
    if (mToggle) mToggle->onValueChanged.Remove(this, &MainTabBarItem::OnToggleValue);
    if (mId == kHero) {
        GameEvent::OnUserCarNumberChanged.Remove(this, &MainTabBarItem::OnHeroCountChange);
        GameEvent::OnGetNewHero.Remove(this, &MainTabBarItem::OnGetNewCallBack);
    }
    UIViewBase::OnDestroy();
}

// An image is resized only when SetSprite returns true; otherwise it keeps the size it had.
void MainTabBarItem::SetLook(const std::string& bg, const std::string& icon) {
    if (ui_bottom && ui_bottom->SetSprite(bg)) ui_bottom->SetNativeSize();
    if (ui_NormalImg && ui_NormalImg->SetSprite(icon)) ui_NormalImg->SetNativeSize();
}

void MainTabBarItem::Update() {
    if (!mToggle) return;
    if (mId == kLast) {
        if (mToggle->interactable()) mToggle->SetInteractable(false);
        return;
    }
    if (mId != kStore && mId != kHero) return;
    const bool unlocked = UserInfoManager::Instance()->_data.mIsUnlockShop;
    if (unlocked) {
        // The sprite is compared as well as the toggle, because a tab can be interactable while it
        // is still drawn as locked. Once both match, nothing more is done in a frame.
        const bool looksUnlocked = ui_bottom && ui_bottom->spriteAddress() == mUnlockBg;
        if (!(mToggle->interactable() && looksUnlocked)) {
            mToggle->SetInteractable(true);
            SetLook(mUnlockBg, mUnlock);
        }
    } else if (mToggle->interactable()) {
        // Reached only while the toggle is still interactable, so the locked look is applied once
        // and not on every frame.
        mToggle->SetInteractable(false);
        SetLook(mLockedBg, mLocked);
    }
}

void MainTabBarItem::OnPointerClick(engine::ui::PointerEventData&) {
    if (mToggle && !mToggle->interactable()) MainUI::TellWhyTabIsLocked(mId);
}

void MainTabBarItem::ShowDot(bool show) {
    if (ui_Dot) ui_Dot->gameObject()->SetActive(show);
}

void MainTabBarItem::OnItemChanged() {
    if (!mToggle) return;
    const bool on = mToggle->isOn();
    // The animator follows both states; the sound, the log and the guide steps below are for a tab
    // that is on. MainUI::RefreshUI calls this too, so they also run for the current tab at each
    // refresh.
    if (mAnimator) mAnimator->SetBool("Change", on);
    if (!on) return;
    if (SoundsManger::HasInstance()) SoundsManger::Instance()->PlaySound(AudioSourceType::GUI_Choose);
    GameManager* gm = GameManager::Instance();
    SDKManager* sdk = SDKManager::Instance();
    switch (mId) {
        case kStore:
            ShowDot(false);
            gm->CheckGuideAndSetEnd(7);
            sdk->LogEventMain_BtnClick_Shop();
            break;
        case kHero:
            _isNew = false;
            ShowDot(false);
            gm->CheckGuideAndSetEnd(8);
            sdk->LogEventMain_BtnClick_Hero();
            break;
        case kPlay: sdk->LogEventMain_Enter_Play(); break;
        case kUpgrade:
            sdk->LogEventMain_Enter_Develop();
            ShowDot(false);
            gm->CheckGuideAndSetEnd(5);
            break;
        default: break;
    }
}

void MainTabBarItem::CheckIsCanShowDot() {
    if (!ui_Dot) return;
    const bool unlocked = UserInfoManager::Instance()->_data.mIsUnlockShop;
    switch (mId) {
        case kUpgrade: ShowDot(UpgradeHasNews()); break;
        case kStore: ShowDot(unlocked && StoreHasNews()); break;
        case kHero:
            // The dot of a new hero outranks the level-up check: it is left alone until the tab is
            // turned on, which clears _isNew.
            if (_isNew) break;
            if (unlocked) CheckHeroDot();
            else ShowDot(false);
            break;
        default: break;
    }
}

bool MainTabBarItem::UpgradeHasNews() {
    const MainUI* menu = MainUI::Current();
    if (!menu || !menu->ui_UpgradeView) return false;
    for (const MainUpgradeItem* item : menu->ui_UpgradeView->mItems)
        if (item && item->mIsCanUpgrade) return true;
    return false;
}

bool MainTabBarItem::StoreHasNews() {
    const MainUI* menu = MainUI::Current();
    if (!menu || !menu->ui_SotreView) return false;
    for (const MainStoreItem* item : menu->ui_SotreView->mBoxItems)
        if (item && item->mIsCanBuy) return true;
    return false;
}

void MainTabBarItem::CheckHeroDot() {
    UserInfoManager* user = UserInfoManager::Instance();
    const auto& rows = HeroManager::Instance()->GetAllData();
    bool any = false;
    for (const HeroInfoModel& hero : user->_data.mHeroInfo) {
        if (hero.level + hero.start - 1 >= hero.end) continue;  // top level
        // start and end are 1-based row numbers, while row is a 0-based index. With start 11 and
        // end 20, level 3 gives 3 + 11 - 2 = 12, and level 10 was skipped above because 10 + 11 -
        // 1 reaches 20. Level 0 takes the same row as level 1, index 10; the general formula would
        // give 9, a row before the hero's first.
        const int64_t row = hero.level == 0 ? hero.start - 1 : static_cast<int64_t>(hero.level) + hero.start - 2;
        if (row < 0 || static_cast<size_t>(row) >= rows.size()) continue;
        const HeroBean& next = rows[static_cast<size_t>(row)];
        if (hero.count >= next.Card_cost && user->money() >= static_cast<int64_t>(next.Coin_cost)) {
            any = true;
            break;
        }
    }
    ShowDot(any);
}

void MainTabBarItem::OnGetNewCallBack() {
    _isNew = true;
    if (UserInfoManager::Instance()->_data.mIsUnlockShop) ShowDot(true);
}

void MainTabBarItem::Reflect(engine::Reflector<MainTabBarItem>& r) {
    r.Base<UIViewBase>()
        .Field("mId", &MainTabBarItem::mId)
        .Field("mToggle", &MainTabBarItem::mToggle)
        .Field("ui_bottom", &MainTabBarItem::ui_bottom)
        .Field("ui_NormalImg", &MainTabBarItem::ui_NormalImg)
        .Field("mAnimator", &MainTabBarItem::mAnimator)
        .Field("ui_Dot", &MainTabBarItem::ui_Dot)
        .Field("mUnlock", &MainTabBarItem::mUnlock)
        .Field("mLocked", &MainTabBarItem::mLocked)
        .Field("mUnlockBg", &MainTabBarItem::mUnlockBg)
        .Field("mLockedBg", &MainTabBarItem::mLockedBg);
}

}  // namespace game

SW_COMPONENT(game::MainTabBarItem)
