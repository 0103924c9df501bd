#pragma once
// The HUD's strip of every level of the scene, over a recycling list: won, current and coming
// levels, bosses marked. From the sixth level on it scrolls so that the level five before the
// current one starts the strip.
#include <vector>

#include "engine/ui/RecyclingList.h"
#include "game/core/config/LevelBean.h"
#include "game/core/config/SceneinfoBean.h"
#include "game/core/ui/UIViewBase.h"

namespace game {

class GamingLevelInfoItem;

class GamingLevelInfo : public UIViewBase, public engine::ui::IRecyclingListSource {
public:
    engine::ui::RecyclingList* mScroller = nullptr;
    /// The cell template (inactive, outside the list's content).
    GamingLevelInfoItem* mNormalCell = nullptr;
    std::vector<LevelBean> _beans;
    SceneinfoBean _sceneinfo;
    bool _isInit = false;

    static constexpr float kBossCell = 52.0f;
    static constexpr float kLevelCell = 22.0f;
    /// Levels of the scene kept in view before the current one.
    static constexpr int kLeadIn = 5;

    /// Reloads the strip for the current level and scrolls to it.
    void RefreshUI();
    /// The row the strip starts at for the current level (-1: it does not scroll).
    int JumpTarget() const;

    int GetNumberOfCells(engine::ui::RecyclingList& list) override;
    float GetCellViewSize(engine::ui::RecyclingList& list, int dataIndex) override;
    engine::ui::RecyclingCell* GetCellView(engine::ui::RecyclingList& list, int dataIndex, int cellIndex) override;

    void Awake() override;
    static void Reflect(engine::Reflector<GamingLevelInfo>& r);

private:
    bool _hasScene = false;
};

}  // namespace game
