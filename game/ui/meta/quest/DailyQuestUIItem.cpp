/*
 * Shows one quest's state from the profile and pays its reward once. RefreshData copies the quest
 * and runs CheckInfo, which either draws the taken state or passes on to CheckProgress; both paths
 * end in FillInfo for the texts and icons. The taken flags sit in the profile's todayDailyInfo
 * under the quest's ID, and a claim sets the flag before the parent redraws the rows.
 */
#include "game/ui/meta/quest/DailyQuestUIItem.h"

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/ui/meta/AtlasSprite.h"
#include "game/ui/meta/RewardFlight.h"
#include "game/ui/meta/quest/DailyQuestUI.h"

namespace game {

namespace {

// Picks the profile's counter for today that the quest type is measured by; a type outside the
// list counts as 0.
int32_t CounterOf(const UserInfoModel& p, QuestType type) {
    switch (type) {
        case QuestType::playGames: return p.todayPlayTimes;
        case QuestType::upgrades: return p.todayUpgradeTimes;
        case QuestType::killEnemies: return p.todayKillEnemies;
        case QuestType::openChests: return p.todayChestsTimes;
        case QuestType::killBosses: return p.todayKillBossTimes;
    }
    return 0;
}

std::string Pair(int32_t a, int32_t b) { return std::to_string(a) + "/" + std::to_string(b); }

}  // namespace

void DailyQuestUIItem::RefreshData(const QuestBean& bean, DailyQuestUI* parent) {
    _bean = bean;
    _parent = parent;
    CheckInfo();
}

void DailyQuestUIItem::CheckInfo() {
    auto& info = UserInfoManager::Instance()->_data.todayDailyInfo;
    auto taken = info.find(_bean.ID);
    // A taken quest is drawn full whatever the counters say, and stays finished so that the
    // all-done row still counts it.
    if (taken != info.end() && taken->second) {
        if (ui_Claim) ui_Claim->SetInteractable(false);
        if (ui_Claim) SetClaimLook(ui_Claim->gameObject()->GetComponent<engine::ui::Image>(), "Task_img_gou", true);
        if (ui_Slider) ui_Slider->SetValue(1);
        if (ui_Progress) ui_Progress->SetText(Pair(_bean.count, _bean.count));
        _isFinish = true;
        FillInfo();
        return;
    }
    // Gives a quest seen for the first time an open entry in the profile.
    if (taken == info.end()) info[_bean.ID] = false;
    CheckProgress();
}

void DailyQuestUIItem::CheckProgress() {
    QuestType type;
    if (TryParseQuestType(_bean.type, type)) {
        _type = type;
        _isFinish = false;
        const int32_t c = CounterOf(UserInfoManager::Instance()->_data, type);
        // 3 of 5 gives 0.6. A target of 0 or less avoids the division and shows a full bar, and
        // the comparison below then calls the quest finished as well.
        _progress = _bean.count > 0 ? static_cast<float>(c) / static_cast<float>(_bean.count) : 1.0f;
        _isFinish = c >= _bean.count;
        _currentCount = c;
    }
    if (ui_Slider) ui_Slider->SetValue(_progress);
    engine::ui::Image* claimImage = ui_Claim ? ui_Claim->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
    if (ui_Claim) ui_Claim->SetInteractable(_isFinish);
    SetClaimLook(claimImage, _isFinish ? "Task_button_claim" : "Task_button_claim2", false);
    // A finished quest shows its target on both sides, so 7 kills toward 5 read "5/5".
    if (ui_Progress) ui_Progress->SetText(_isFinish ? Pair(_bean.count, _bean.count) : Pair(_currentCount, _bean.count));
    FillInfo();
}

void DailyQuestUIItem::FillInfo() {
    if (ui_Title) {
        std::string title = _bean.dic;
        const std::string target = std::to_string(_bean.count);
        // Puts the target in place of each "0$". The search goes on behind the inserted digits:
        // with target 10, "0$$" becomes "10$", whose tail would match again and never end if the
        // search restarted at the front.
        for (size_t at = title.find("0$"); at != std::string::npos; at = title.find("0$", at + target.size()))
            title.replace(at, 2, target);
        ui_Title->SetText(title);
    }
    if (ui_Count) ui_Count->SetText(std::to_string(_bean.reward_count));
    // Reward type 0 is gold and any other value is gems; the claim below uses the same test.
    SetAtlasSprite(ui_Icon, _bean.reward_type == 0 ? "Asd_icon_gold" : "Store_icon_gems1");
    SetAtlasSprite(ui_LeftIcon, _bean.icon);
}

void DailyQuestUIItem::OnButtonClick(engine::ui::Button* item) {
    if (!item || item != ui_Claim) return;
    auto& info = UserInfoManager::Instance()->_data.todayDailyInfo;
    // One claim per quest and day, however fast the presses come.
    if (info[_bean.ID] || !_isFinish) return;
    // Set before the payment and the redraw, so a second press stops at the check above and
    // CheckInfo already finds the quest taken.
    info[_bean.ID] = true;
    RewardFlight::Send(_bean.reward_count, _bean.reward_type == 0,
                       ui_Count ? ui_Count->gameObject()->transform().position() : engine::Vector3{}, true);
    // Redraws the whole screen rather than this row alone, which also brings the all-done row up
    // to date.
    if (_parent) _parent->RefreshUI();
    DailyQuestUI::CheckQuestDot();
}

void DailyQuestUIItem::Reflect(engine::Reflector<DailyQuestUIItem>& r) {
    r.Base<UIViewBase>()
        .Field("ui_Title", &DailyQuestUIItem::ui_Title)
        .Field("ui_Slider", &DailyQuestUIItem::ui_Slider)
        .Field("ui_Progress", &DailyQuestUIItem::ui_Progress)
        .Field("ui_Icon", &DailyQuestUIItem::ui_Icon)
        .Field("ui_Count", &DailyQuestUIItem::ui_Count)
        .Field("ui_Claim", &DailyQuestUIItem::ui_Claim)
        .Field("ui_LeftIcon", &DailyQuestUIItem::ui_LeftIcon);
}

}  // namespace game

SW_COMPONENT(game::DailyQuestUIItem)
