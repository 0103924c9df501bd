/*
 * Everything this panel shows follows from one number in the profile, UnlockUpgradeCount: at count
 * n the first 2n rows are open and unlock button n - 1 is the one on sale. UpdateUI repaints the
 * whole panel from the profile, while the coin and diamond handlers refresh just the unlock button
 * and the reset button. A purchase changes the profile inside the callback handed to UseMoney or
 * UseDiamond and then calls UpdateUI, so the panel keeps no copy of the progress.
 */
#include "game/ui/meta/MainUpgrade.h"

#include <algorithm>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/NumberExt.h"
#include "game/core/util/StringFormat.h"
#include "game/ui/meta/MainUpgradeItem.h"
#include "game/ui/meta/MenuTuning.h"
#include "game/ui/meta/MetaAnalytics.h"

namespace game {

void MainUpgrade::Awake() {
    UIViewBase::Awake();
    for (MainUpgradeItem* item : mItems)
        if (item) item->mParent = this;
    // The reset price is written once here; UpdateUI does not touch this text.
    if (ui_ReSetSkilText)
        ui_ReSetSkilText->SetText(StringFormat::Format("{0}", MenuTuning::Get().mReSetSkillDiamondCount));
    GameEvent::OnUserCoinChanged.Add(this, &MainUpgrade::OnMoneyChanged);
    GameEvent::OnUserDiamondChanged.Add(this, &MainUpgrade::OnDiamondChange);
}

void MainUpgrade::OnDestroy() {
    // Each Remove names the same object and method as its Add in Awake; keep the two lists
    // matched, or an event would still hold a destroyed panel.
    GameEvent::OnUserCoinChanged.Remove(this, &MainUpgrade::OnMoneyChanged);
    GameEvent::OnUserDiamondChanged.Remove(this, &MainUpgrade::OnDiamondChange);
}

void MainUpgrade::OnOpen() { UpdateUI(); }

void MainUpgrade::UpdateUI() {
    const UserInfoModel& data = UserInfoManager::Instance()->_data;
    const auto& prices = MenuTuning::Get().mUpgradeUnlockMoney;
    for (size_t i = 0; i < mItems.size(); ++i) {
        MainUpgradeItem* item = mItems[i];
        if (!item) continue;
        // Count 2 opens rows 0 to 3, count 0 opens none. Both sides are widened to 64 bits so that
        // the signed count is compared without wrapping.
        const bool open = static_cast<int64_t>(i) < static_cast<int64_t>(data.UnlockUpgradeCount) * 2;
        // Shown first: a row hidden until now wakes here and binds its elements.
        item->gameObject()->SetActive(open);
        if (open) item->RefreshUI();
    }
    // At most one cover shows, the next stage's: count 1 shows entry 0, and a count past the last
    // entry shows none.
    for (size_t i = 0; i < mButtons.size() && i < mUnlockBgs.size(); ++i)
        if (mUnlockBgs[i]) mUnlockBgs[i]->SetActive(data.UnlockUpgradeCount == static_cast<int32_t>(i) + 1);
    // Unlike the covers, these stay on for every stage still closed: at count 2 slot 0 is hidden,
    // slots 1 and up are shown.
    for (size_t i = 0; i < mLockedSlots.size(); ++i)
        if (mLockedSlots[i]) mLockedSlots[i]->SetActive(data.UnlockUpgradeCount <= static_cast<int32_t>(i) + 1);
    for (size_t i = 0; i < mUnlockTexts.size() && i < prices.size(); ++i)
        if (mUnlockTexts[i]) mUnlockTexts[i]->SetText(NumberExt::FormatKM(prices[i], 1));
    // Both handlers ignore their argument and read the profile again, so 0 serves as a plain
    // refresh.
    OnMoneyChanged(0);
    OnDiamondChange(0);
}

void MainUpgrade::OnMoneyChanged(double) {
    const UserInfoManager* profile = UserInfoManager::Instance();
    const auto& prices = MenuTuning::Get().mUpgradeUnlockMoney;
    const int32_t stage = profile->_data.UnlockUpgradeCount - 1;
    // Past the last stage there is no price to index, and the list of buttons may be shorter than
    // the list of prices.
    if (stage < 0 || stage >= static_cast<int32_t>(prices.size()) || stage >= static_cast<int32_t>(mButtons.size()))
        return;
    engine::ui::Button* button = mButtons[static_cast<size_t>(stage)];
    if (!button) return;
    const bool affordable = profile->money() >= prices[static_cast<size_t>(stage)];
    button->SetInteractable(affordable);
    if (auto* img = button->gameObject()->GetComponent<engine::ui::Image>())
        img->SetSprite(MenuTuning::Sprite(affordable ? mNormalIcon : mGrayIcon));
}

void MainUpgrade::OnDiamondChange(int32_t) {
    if (!ui_ReSetSkil) return;
    const auto stages = static_cast<int32_t>(MenuTuning::Get().mUpgradeUnlockMoney.size());
    // Visibility depends on the stages alone, not on the diamonds held: with three prices the
    // button appears at count 4.
    ui_ReSetSkil->gameObject()->SetActive(UserInfoManager::Instance()->_data.UnlockUpgradeCount - 1 >= stages);
}

void MainUpgrade::OnButtonClick(engine::ui::Button* item) {
    UserInfoManager* profile = UserInfoManager::Instance();
    // The callbacks hold the panel through this reference and test it before repainting, so the
    // profile change stands even if the panel is gone by then.
    engine::ObjectRef<MainUpgrade> self(this);
    if (std::find(mButtons.begin(), mButtons.end(), item) != mButtons.end()) {
        const auto& prices = MenuTuning::Get().mUpgradeUnlockMoney;
        // The stage comes from the count, not from which button was pressed, so a press pays for
        // the next stage in order.
        const int32_t stage = profile->_data.UnlockUpgradeCount - 1;
        if (stage < 0 || stage >= static_cast<int32_t>(prices.size())) return;  // every stage is open
        profile->UseMoney(prices[static_cast<size_t>(stage)], [self, profile] {
            // The count is raised before UpdateUI, which reads it. The first purchase makes it 2,
            // hence the event names start there; they are fixed text and do not follow the price
            // table.
            const int32_t count = ++profile->_data.UnlockUpgradeCount;
            if (count == 2) MetaAnalytics::Log("LogEventDevelop_BtnClick_Unlock200");
            if (count == 3) MetaAnalytics::Log("LogEventDevelop_BtnClick_Unlock800");
            if (count == 4) MetaAnalytics::Log("LogEventDevelop_BtnClick_Unlock1500");
            if (MainUpgrade* panel = self.Get()) panel->UpdateUI();
        });
        return;
    }
    if (item == ui_ReSetSkil) {
        profile->UseDiamond(MenuTuning::Get().mReSetSkillDiamondCount, [self, profile] {
            MetaAnalytics::Log("LogEventDevelop_BtnClick_Refresh");
            profile->_data.mBaseModel.ResetToBase();
            if (MainUpgrade* panel = self.Get()) panel->UpdateUI();
        });
    }
}

void MainUpgrade::Reflect(engine::Reflector<MainUpgrade>& r) {
    r.Base<UIViewBase>()
        .Field("mItems", &MainUpgrade::mItems)
        .Field("mNormalIcon", &MainUpgrade::mNormalIcon)
        .Field("mGrayIcon", &MainUpgrade::mGrayIcon)
        .Field("mButtons", &MainUpgrade::mButtons)
        .Field("mUnlockBgs", &MainUpgrade::mUnlockBgs)
        .Field("mLockedSlots", &MainUpgrade::mLockedSlots)
        .Field("mUnlockTexts", &MainUpgrade::mUnlockTexts)
        .Field("ui_ReSetSkil", &MainUpgrade::ui_ReSetSkil)
        .Field("ui_ReSetSkilText", &MainUpgrade::ui_ReSetSkilText);
}

}  // namespace game

SW_COMPONENT(game::MainUpgrade)
