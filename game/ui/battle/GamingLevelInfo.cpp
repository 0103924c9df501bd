/*
 * Supplies a recycling list with the levels of the current scene. RefreshUI registers this object
 * as the source, rebuilds the cached rows when the scene changes, then reloads and scrolls; the
 * list calls back for the row count, sizes and cells. Those callbacks index _beans directly, so
 * the rows must be filled before the reload.
 */
#include "game/ui/battle/GamingLevelInfo.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "game/core/config/LevelManager.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/flow/GameManager.h"
#include "game/ui/battle/GamingLevelInfoItem.h"

namespace game {

void GamingLevelInfo::Reflect(engine::Reflector<GamingLevelInfo>& r) {
    r.Base<UIViewBase>()
        .Field("mScroller", &GamingLevelInfo::mScroller)
        .Field("mNormalCell", &GamingLevelInfo::mNormalCell);
}

void GamingLevelInfo::Awake() {
    UIViewBase::Awake();
    if (mNormalCell) mNormalCell->gameObject()->SetActive(false);
}

void GamingLevelInfo::RefreshUI() {
    if (!mScroller) return;
    if (!_isInit) {
        mScroller->SetSource(this);
        _isInit = true;
    }
    const LevelBean& level = GameManager::Instance()->mLevelBean();
    // Rows are copied only on a scene change; moving to the next level within a scene just redraws
    // them.
    if (!_hasScene || _sceneinfo.Id != level.Theme) {
        const auto& scenes = SceneinfoManager::Instance()->GetAllData();
        const auto& levels = LevelManager::Instance()->GetAllData();
        _beans.clear();
        // Theme counts from 1, the table from 0. An unknown theme leaves the strip empty, and the
        // lookup is tried again on the next refresh.
        _hasScene = level.Theme >= 1 && level.Theme <= static_cast<int32_t>(scenes.size());
        if (_hasScene) {
            _sceneinfo = scenes[static_cast<size_t>(level.Theme - 1)];
            // Star and End are both included; ids without an entry in the level table are skipped.
            for (int32_t id = _sceneinfo.Star; id <= _sceneinfo.End; ++id)
                if (id >= 1 && id <= static_cast<int32_t>(levels.size())) _beans.push_back(levels[static_cast<size_t>(id - 1)]);
        }
    }
    mScroller->ReloadData();
    const int target = JumpTarget();
    if (target >= 0) mScroller->JumpToDataIndex(target, 0, 0, true, 0.5f, engine::Ease::OutBounce);
}

int GamingLevelInfo::JumpTarget() const {
    const int offset = GameManager::Instance()->mLevelBean().Id - _sceneinfo.Star;
    // With the scene starting at level 11, level 18 has offset 7 and scrolls to row 2, level 13.
    // Level 15 has offset 4 and gives -1.
    return offset >= kLeadIn ? offset - kLeadIn : -1;
}

int GamingLevelInfo::GetNumberOfCells(engine::ui::RecyclingList&) { return static_cast<int>(_beans.size()); }

float GamingLevelInfo::GetCellViewSize(engine::ui::RecyclingList&, int dataIndex) {
    return _beans[static_cast<size_t>(dataIndex)].BOSS_Id > 0 ? kBossCell : kLevelCell;
}

engine::ui::RecyclingCell* GamingLevelInfo::GetCellView(engine::ui::RecyclingList& list, int dataIndex, int) {
    // The list may hand back a used cell, so SetData fills it afresh for this row.
    auto* cell = dynamic_cast<GamingLevelInfoItem*>(list.GetCellView(mNormalCell));
    if (cell) cell->SetData(_beans[static_cast<size_t>(dataIndex)], _sceneinfo, GameManager::Instance()->mLevelBean().Id);
    return cell;
}

}  // namespace game

SW_COMPONENT(game::GamingLevelInfo)
