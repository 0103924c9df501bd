/*
 * Shows one store entry from its shop row and handles its button, with mType choosing the branch
 * in both. RefreshUI sets the texts and mIsCanBuy; OnButtonClick delivers diamonds, trades them
 * for coins or opens the chest preview, whose close callback refreshes the entry. When the daily
 * videos of a type 8 entry are used up, RefreshUI starts a countdown that Update runs; at its end
 * Update resets the watch count and refreshes again. Clicks are ignored until RefreshUI has
 * supplied a row.
 */
#include "game/ui/meta/MainStoreItem.h"

#include <any>
#include <chrono>
#include <functional>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/config/shopBean.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/LocalClock.h"
#include "game/core/util/NumberExt.h"
#include "game/core/util/StringFormat.h"
#include "game/ui/meta/MenuTuning.h"
#include "game/ui/meta/MetaAnalytics.h"
#include "game/ui/meta/RewardFlight.h"
#include "game/ui/Show.h"

namespace game {

void MainStoreItem::RefreshUI(const shopBean* bean) {
    _bean = bean;
    if (!bean) return;
    const UserInfoModel& data = UserInfoManager::Instance()->_data;
    // The cast cuts off any fraction. OnButtonClick charges for type 5 with the same cast, so the
    // price shown is the price taken.
    const int32_t price = static_cast<int32_t>(bean->price_dollar);
    switch (mType) {
        case 3:
            if (ui_Value) ui_Value->SetText(StringFormat::Format("X{0}", bean->gem_value));
            break;
        case 5:
            if (ui_Value) ui_Value->SetText(StringFormat::Format("X{0}", bean->gold_value));
            if (ui_DiamondText) ui_DiamondText->SetText(StringFormat::Format("{0}", price));
            break;
        case 7:
            // Owning exactly the price is enough: 150 diamonds cover a price of 150.
            mIsCanBuy = bean->price_dollar <= static_cast<float>(data.mDiamond);
            if (ui_DiamondText) ui_DiamondText->SetText(StringFormat::Format("{0}", price));
            break;
        case 8: {
            // An earlier refresh may have disabled the button, so it is enabled first and switched
            // off again only when the allowance is used up.
            if (ui_ItemBtn) ui_ItemBtn->SetInteractable(true);
            // The free chest leaves the case before the daily allowance is looked at, so it can be
            // taken whatever the watch count.
            if (data.isFirstGetBox) {
                Show(ui_AdView, false);
                Show(ui_FreeView, true);
                Show(ui_AdCount, false);
                Show(ui_CountDown, false);
                mIsCanBuy = true;
                break;
            }
            const int32_t max = MenuTuning::Get().mMaxStoreWatchAdForBox;
            mIsCanBuy = true;
            Show(ui_AdView, true);
            Show(ui_FreeView, false);
            Show(ui_AdCount, true);
            // Shows the videos left, then the limit: with a limit of 5 and 2 watched it reads 3/5,
            // the 5 in colour.
            if (ui_AdCount)
                ui_AdCount->SetText(StringFormat::Format("{0}", max - data.mTodayWatchAdCount) +
                                    StringFormat::Format("/<color=#FF0036>{0}</color>", max));
            Show(ui_CountDown, false);
            if (data.mTodayWatchAdCount >= max) {
                mIsCanBuy = false;
                if (ui_ItemBtn) ui_ItemBtn->SetInteractable(false);
                // The flag keeps further refreshes from restarting a running countdown.
                // _shownSeconds starts at -1, which no remaining time of zero or more equals, so
                // the next Update writes the text.
                if (!_isCountDown) {
                    _isCountDown = true;
                    _shownSeconds = -1;
                    _todayEnd = LocalClock::Now().StartOfDay() + std::chrono::hours{24};
                }
            }
            break;
        }
        default:
            break;
    }
}

void MainStoreItem::Update() {
    if (!_isCountDown) return;
    // floor rounds down below zero too: half a second past the end gives -1 and finishes the
    // countdown, where a plain duration cast would give 0 and hold it for up to another second.
    const auto left = std::chrono::floor<std::chrono::seconds>(_todayEnd.Utc() - LocalClock::Now().Utc()).count();
    if (left >= 0) {
        // The text changes once a second; the frames between cost nothing.
        if (left != _shownSeconds && ui_CountDown) {
            _shownSeconds = left;
            ui_CountDown->gameObject()->SetActive(true);
            ui_CountDown->SetText("Next In: <color=#FF0036>" + NumberExt::FormatHHMMSS(static_cast<int>(left)) + "</color>");
        }
        return;
    }
    // The order matters: the flag is cleared first so that RefreshUI can start a new countdown if
    // needed, and the count is reset first so that RefreshUI sees the new allowance.
    _isCountDown = false;
    Show(ui_CountDown, false);
    UserInfoManager::Instance()->ResetTodayStoreWatchAd();
    RefreshUI(_bean);
}

void MainStoreItem::OpenPreview() {
    UserInfoManager* profile = UserInfoManager::Instance();
    // The preview may outlive this entry, so the callback holds an ObjectRef and does nothing once
    // the entry is gone.
    engine::ObjectRef<MainStoreItem> self(this);
    const shopBean* bean = _bean;
    // Declared as std::function because std::any stores the exact type: a bare lambda would go in
    // under a type the receiver cannot name in its any_cast.
    std::function<void()> onClose = [self, bean] {
        if (MainStoreItem* item = self.Get()) item->RefreshUI(bean);
    };
    UIManager::Instance()->ShowUI<UIBase>(UIType::BoxNoticeUI,
                                          std::vector<std::any>{profile->_data.isFirstGetBox, bean, onClose});
}

void MainStoreItem::OnButtonClick(engine::ui::Button* item) {
    if (item != ui_ItemBtn || !_bean) return;
    UserInfoManager* profile = UserInfoManager::Instance();
    const engine::Vector3 from = ui_ItemBtn->gameObject()->transform().position();
    // A local copy lets the coin callback below capture the row without capturing this.
    const shopBean* bean = _bean;
    switch (mType) {
        case 3: {
            const std::string gems = std::to_string(bean->gem_value);
            MetaAnalytics::Log("LogEventShop_BtnClick_Gem", {gems});
            MetaAnalytics::Log("LogEventShop_GetReward_Gem", {gems});
            // In the diamond store over a battle there is no flight to carry them.
            UICache* flight = UIManager::Instance()->GetUI(UIType::CoineAndDiamondFlyUI);
            const bool flightShown = flight && flight->isLoaded() && flight->IsActive();
            // Diamonds are credited directly only when both conditions hold; in every other case
            // RewardFlight gets the amount. Its second argument is false for diamonds here and
            // true for coins below.
            if (mIsNormalUI && !flightShown)
                profile->AddDiamond(bean->gem_value);
            else
                RewardFlight::Send(bean->gem_value, false, from, bean->num);
            break;
        }
        case 5:
            MetaAnalytics::Log("LogEventShop_BtnClick_Gold", {std::to_string(bean->gold_value)});
            // The coins are sent from the callback given to UseDiamond, not straight after the
            // call, so delivery depends on UseDiamond invoking it.
            profile->UseDiamond(static_cast<int32_t>(bean->price_dollar), [bean, from] {
                MetaAnalytics::Log("LogEventShop_GetReward_Gold", {std::to_string(bean->gold_value)});
                RewardFlight::Send(bean->gold_value, true, from, bean->num);
            });
            break;
        case 7:
            if (bean->chest_id == 2) MetaAnalytics::Log("LogEventShop_BtnClick_GemChest_150");
            if (bean->chest_id == 3) MetaAnalytics::Log("LogEventShop_BtnClick_GemChest_1200");
            // Nothing is charged here and mIsCanBuy is not consulted; the row goes to the preview
            // screen.
            OpenPreview();
            GameManager::Instance()->CheckGuideAndSetEnd(9);
            break;
        case 8:
            if (!GameManager::Instance()->mIsOnGuide) MetaAnalytics::Log("LogEventShop_BtnClick_AD_Chest");
            OpenPreview();
            GameManager::Instance()->CheckGuideAndSetEnd(9);
            break;
        default:
            break;
    }
}

// mIsCanBuy and the underscore fields are left out because RefreshUI and Update work them out at
// run time.
void MainStoreItem::Reflect(engine::Reflector<MainStoreItem>& r) {
    r.Base<UIViewBase>()
        .Field("mType", &MainStoreItem::mType)
        .Field("ui_ItemBtn", &MainStoreItem::ui_ItemBtn)
        .Field("ui_AdView", &MainStoreItem::ui_AdView)
        .Field("ui_FreeView", &MainStoreItem::ui_FreeView)
        .Field("ui_CountDown", &MainStoreItem::ui_CountDown)
        .Field("ui_AdCount", &MainStoreItem::ui_AdCount)
        .Field("ui_DiamondText", &MainStoreItem::ui_DiamondText)
        .Field("ui_Value", &MainStoreItem::ui_Value)
        .Field("mIsNormalUI", &MainStoreItem::mIsNormalUI);
}

}  // namespace game

SW_COMPONENT(game::MainStoreItem)
