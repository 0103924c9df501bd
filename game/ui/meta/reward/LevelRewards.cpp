/*
 * Feeds the milestone table to a recycling list and decides where that list opens. OnOpen makes
 * this object the list's source, and the list then calls back for the cell count, sizes and cells.
 * Data indexes run opposite to table rows: with R rows, indexes 0 and R + 1 are the spacers and
 * index d shows row R - d. The opening jump is made in OnOpen and repeated by the next Update.
 */
#include "game/ui/meta/reward/LevelRewards.h"

#include <algorithm>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/ui/Button.h"
#include "game/core/config/LevelRewardManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/ui/meta/reward/LevelRewardsItem.h"
#include "game/ui/meta/reward/LevelRewardsOffset.h"

namespace game {

namespace {

int RowCount() { return static_cast<int>(LevelRewardManager::Instance()->GetAllData().size()); }

}  // namespace

// With 20 rows and 5 taken the result is 20 - 5 - 2 = 13, which shows row 7. Near either end the
// other form applies: 2 taken gives 19, which is row 1, and 20 taken gives 1, the highest row.
int LevelRewards::OpeningIndex(int taken, int rows) {
    return (3 < taken && taken < rows - 3) ? rows - taken - 2 : rows - taken + 1;
}

void LevelRewards::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    // Cleared first so that a callback from an earlier opening cannot run again; the pointer form
    // of any_cast yields null for other user data, which leaves it empty.
    _closeCallBack = nullptr;
    if (auto* cb = std::any_cast<std::function<void()>>(&userData)) _closeCallBack = *cb;
    if (!ui_scroller) return;
    if (!_isInit) {
        _isInit = true;
        ui_scroller->SetSource(this);
    }
    ui_scroller->ReloadData();
    JumpToOpeningRow();
    _jumpPending = true;
}

// The loop stops at the first unreached row, so the table must ascend by IDkey. The profile's
// lists hold row positions, so inserting or reordering rows changes which rewards count as taken.
int LevelRewards::FirstClaimableRow() {
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    const auto& rows = LevelRewardManager::Instance()->GetAllData();
    auto holds = [](const std::vector<int32_t>& list, int32_t idx) {
        return std::find(list.begin(), list.end(), idx) != list.end();
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        if (profile.mTotalLevelCount < rows[i].IDkey) break;
        const auto idx = static_cast<int32_t>(i);
        if (!holds(profile.mGetNomalRewardCount, idx) || !holds(profile.mGetPayRewardCount, idx)) return idx;
    }
    return -1;
}

void LevelRewards::JumpToOpeningRow() {
    if (!ui_scroller) return;
    // The row with something to claim sits in the middle of the list, so its buttons and the
    // rows around it are in view; with nothing to claim, the track opens near the next rewards.
    const int row = FirstClaimableRow();
    if (row >= 0) {
        ui_scroller->JumpToDataIndex(RowCount() - row, 0.5f, 0.5f, false);
        return;
    }
    const int taken = static_cast<int>(UserInfoManager::Instance()->_data.mGetNomalRewardCount.size());
    ui_scroller->JumpToDataIndex(OpeningIndex(taken, RowCount()), 0, 0, false);
}

void LevelRewards::Update() {
    UIBase::Update();
    if (!_jumpPending || !ui_scroller) return;
    _jumpPending = false;
    JumpToOpeningRow();
}

void LevelRewards::OnButtonClick(engine::ui::Button* item) {
    if (!item || item != ui_Close) return;
    if (_closeCallBack) _closeCallBack();
    Close();
}

int LevelRewards::GetNumberOfCells(engine::ui::RecyclingList&) { return RowCount() + 2; }

float LevelRewards::GetCellViewSize(engine::ui::RecyclingList&, int dataIndex) {
    return (dataIndex == 0 || dataIndex == RowCount() + 1) ? 300.0f : 320.0f;
}

engine::ui::RecyclingCell* LevelRewards::GetCellView(engine::ui::RecyclingList& list, int dataIndex, int) {
    const int rows = RowCount();
    if (dataIndex == 0 || dataIndex == rows + 1) return list.GetCellView(HeaderView);
    // The cast relies on RowView being a LevelRewardsItem.
    auto* cell = static_cast<LevelRewardsItem*>(list.GetCellView(RowView));
    if (!cell) return nullptr;
    const int row = rows - dataIndex;
    cell->SetData(LevelRewardManager::Instance()->GetAllData()[static_cast<size_t>(row)], row);
    return cell;
}

void LevelRewards::Reflect(engine::Reflector<LevelRewards>& r) {
    r.Base<UIBase>()
        .Field("ui_scroller", &LevelRewards::ui_scroller)
        .Field("ui_Close", &LevelRewards::ui_Close)
        .Field("RowView", &LevelRewards::RowView)
        .Field("HeaderView", &LevelRewards::HeaderView);
}

}  // namespace game

SW_COMPONENT(game::LevelRewards)
