/*
 * Counts the finished quests of the parent screen and pays one diamond reward when that count
 * equals the number of items. RefreshData stores the parent and CheckInfo draws the row, reading
 * mIsFinish from the items, so they have to be refreshed first. Whether the reward was taken is
 * kept in the profile's isTodayGetAll, which the claim sets.
 */
#include "game/ui/meta/quest/DailyTotalItem.h"

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/config/GameConfigBean.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/ui/meta/AtlasSprite.h"
#include "game/ui/meta/RewardFlight.h"
#include "game/ui/meta/quest/DailyQuestUI.h"
#include "game/ui/meta/quest/DailyQuestUIItem.h"

namespace game {

namespace {

// Falls back to the default a fresh GameConfigBean carries when no config is loaded, so the label
// and the payment agree in both cases.
int32_t AllDoneDiamonds() {
    const GameConfigBean* config = GameManager::Instance()->GameConfig();
    return config ? config->mDailyAllFinishDiamondCount : GameConfigBean{}.mDailyAllFinishDiamondCount;
}

}  // namespace

void DailyTotalItem::RefreshData(DailyQuestUI* parent) {
    _parent = parent;
    CheckInfo();
}

void DailyTotalItem::CheckInfo() {
    const int32_t n = _parent ? static_cast<int32_t>(_parent->mItems.size()) : 0;
    engine::ui::Image* claimImage = ui_Claim ? ui_Claim->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
    // Once the reward is taken the items are not counted at all: the row shows n of n with a check
    // mark and a dead button.
    if (UserInfoManager::Instance()->_data.isTodayGetAll) {
        _finishCount = n;
        if (ui_Claim) ui_Claim->SetInteractable(false);
        SetClaimLook(claimImage, "Task_img_gou", true);
    } else {
        _finishCount = 0;
        for (DailyQuestUIItem* item : _parent->mItems)
            if (item && item->mIsFinish()) ++_finishCount;
        // With three items and two finished the text is "2/3", the bar stands at about 0.67 and
        // the button is dead; the third one makes it live.
        const bool ready = _finishCount == n;
        if (ui_Claim) ui_Claim->SetInteractable(ready);
        SetClaimLook(claimImage, ready ? "Task_button_claim" : "Task_button_claim2", false);
    }
    // The test of n keeps an empty list from dividing by zero.
    if (ui_Slider) ui_Slider->SetValue(n > 0 ? static_cast<float>(_finishCount) / static_cast<float>(n) : 0.0f);
    if (ui_Progress) ui_Progress->SetText(std::to_string(_finishCount) + "/" + std::to_string(n));
    SetAtlasSprite(ui_Icon, "Store_icon_gems1");
    if (ui_Count) ui_Count->SetText(std::to_string(AllDoneDiamonds()));
}

void DailyTotalItem::OnButtonClick(engine::ui::Button* item) {
    if (!item || item != ui_Claim) return;
    UserInfoModel& profile = UserInfoManager::Instance()->_data;
    if (profile.isTodayGetAll || !_parent) return;
    // Counts again at the press instead of relying on _finishCount, which is only as fresh as the
    // last redraw.
    int32_t reached = 0;
    for (DailyQuestUIItem* quest : _parent->mItems)
        if (quest && quest->mIsFinish()) ++reached;
    if (reached != static_cast<int32_t>(_parent->mItems.size())) return;
    // Set before the payment, so another press returns at the check above, and before CheckInfo,
    // which draws the taken state from it.
    profile.isTodayGetAll = true;
    RewardFlight::Send(AllDoneDiamonds(), false,
                       ui_Count ? ui_Count->gameObject()->transform().position() : engine::Vector3{}, true);
    // Redrawing this row is enough, since the claim changes nothing the quest rows show.
    CheckInfo();
    DailyQuestUI::CheckQuestDot();
}

void DailyTotalItem::Reflect(engine::Reflector<DailyTotalItem>& r) {
    r.Base<UIViewBase>()
        .Field("ui_Title", &DailyTotalItem::ui_Title)
        .Field("ui_Slider", &DailyTotalItem::ui_Slider)
        .Field("ui_Progress", &DailyTotalItem::ui_Progress)
        .Field("ui_Icon", &DailyTotalItem::ui_Icon)
        .Field("ui_Count", &DailyTotalItem::ui_Count)
        .Field("ui_Claim", &DailyTotalItem::ui_Claim);
}

}  // namespace game

SW_COMPONENT(game::DailyTotalItem)
