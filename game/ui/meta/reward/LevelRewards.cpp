/*
 * Feeds a recycling list with the reward rows in reverse order and a spacer cell at each end.
 * OnOpen registers the screen as the list's source once, reloads, and jumps to a position worked
 * out from the number of free rewards taken. The list then asks back for the cell count, sizes and
 * cells.
 */
#include "game/ui/meta/reward/LevelRewards.h"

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

// Row r sits at data index rows - r. With 20 rows and 5 taken, the next row is at 15 and the track
// opens at 13, two cells above it. Near either end the other formula applies: 0 taken gives 21,
// the bottom spacer, and 20 taken gives 1, the top row.
int LevelRewards::OpeningIndex(int taken, int rows) {
    return (3 < taken && taken < rows - 3) ? rows - taken - 2 : rows - taken + 1;
}

void LevelRewards::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    // Cleared first, so a callback from an earlier opening is not run when this one brings none.
    _closeCallBack = nullptr;
    if (auto* cb = std::any_cast<std::function<void()>>(&userData)) _closeCallBack = *cb;
    if (!ui_scroller) return;
    if (!_isInit) {
        _isInit = true;
        ui_scroller->SetSource(this);
    }
    ui_scroller->ReloadData();
    const int taken = static_cast<int>(UserInfoManager::Instance()->_data.mGetNomalRewardCount.size());
    ui_scroller->JumpToDataIndex(OpeningIndex(taken, RowCount()), 0, 0, false);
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
    auto* cell = static_cast<LevelRewardsItem*>(list.GetCellView(RowView));
    if (!cell) return nullptr;
    // Turns the order round: with 20 rows, index 1 shows row 19 and index 20 shows row 0.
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
