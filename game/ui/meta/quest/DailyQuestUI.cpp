/*
 * Picks the day's quests from the Quest table and spreads them over the item rows, then keeps a
 * countdown text current. Opening the screen, a claim in a row and the end of the day all lead to
 * RefreshUI, which hands each row its quest. The rotation position lives in the profile and is
 * only read here.
 */
#include "game/ui/meta/quest/DailyQuestUI.h"

#include <chrono>

#include "engine/assets/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/config/QuestManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/NumberExt.h"
#include "game/ui/meta/quest/DailyQuestUIItem.h"
#include "game/ui/meta/quest/DailyTotalItem.h"

namespace game {

// With 10 rows, 3 quests a day and position 3, the items get rows 9, 0 and 1. The result points
// into the table, and is null when the table is empty.
const QuestBean* DailyQuestUI::TodayQuest(int i, int perDay) {
    const auto& rows = QuestManager::Instance()->GetAllData();
    if (rows.empty()) return nullptr;
    const int64_t q = static_cast<int64_t>(rows.size());
    const int64_t pos = UserInfoManager::Instance()->_data.lastRefreshDailyPos;
    // The rotation only grows, but a save edited by hand may hold anything: keep the index in range.
    int64_t at = (i + pos * perDay) % q;
    // The remainder of a negative number is negative in C++: -3 % 10 is -3, which becomes row 7.
    if (at < 0) at += q;
    return &rows[static_cast<size_t>(at)];
}

void DailyQuestUI::CheckQuestDot() {
    const auto& refresh = UserInfoManager::Instance()->partners.refreshQuestDot;
    if (refresh) refresh();
}

void DailyQuestUI::Awake() {
    UIBase::Awake();
    GameEvent::OnTodayEnd.Add(this, &DailyQuestUI::OnTodayEnd);
}

// Undoes the subscription made in Awake, so the event cannot call a screen that is gone.
void DailyQuestUI::OnDestroy() {
    GameEvent::OnTodayEnd.Remove(this, &DailyQuestUI::OnTodayEnd);
    UIBase::OnDestroy();
}

void DailyQuestUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    _shownSeconds = -1;
    RefreshUI();
}

void DailyQuestUI::RefreshUI() {
    const int perDay = static_cast<int>(mItems.size());
    for (int i = 0; i < perDay; ++i) {
        DailyQuestUIItem* item = mItems[static_cast<size_t>(i)];
        const QuestBean* quest = TodayQuest(i, perDay);
        if (!item) continue;
        item->gameObject()->SetActive(quest != nullptr);
        if (quest) item->RefreshData(*quest, this);
    }
    // Comes after the loop because the top row counts the items' mIsFinish, which their
    // RefreshData has just set.
    if (mTopItem) mTopItem->RefreshData(this);
}

void DailyQuestUI::Update() {
    if (!ui_RefreshText) return;
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(GameManager::Instance()->mTimeSpan()).count();
    // Update runs far more often than the seconds change, so the text is rebuilt only for a new
    // value; OnOpen resets the stored one to -1 to force a first write.
    if (left == _shownSeconds) return;
    _shownSeconds = left;
    _refreshText = "Refresh in <color=#6afb48>";
    _refreshText += NumberExt::FormatHHMMSS(static_cast<int>(left));
    _refreshText += "</color>";
    ui_RefreshText->SetText(_refreshText);
}

void DailyQuestUI::OnTodayEnd() {
    // A hidden screen can skip this, as OnOpen refreshes it anyway.
    if (gameObject()->activeInHierarchy()) RefreshUI();
}

void DailyQuestUI::OnButtonClick(engine::ui::Button* item) {
    if (item && item == ui_Close) Close();
}

void DailyQuestUI::Reflect(engine::Reflector<DailyQuestUI>& r) {
    r.Base<UIBase>()
        .Field("mTopItem", &DailyQuestUI::mTopItem)
        .Field("mItems", &DailyQuestUI::mItems)
        .Field("ui_Close", &DailyQuestUI::ui_Close)
        .Field("ui_RefreshText", &DailyQuestUI::ui_RefreshText);
}

}  // namespace game

SW_COMPONENT(game::DailyQuestUI)
