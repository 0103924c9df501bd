#pragma once
// The MonsterGroup table and the weighted draw of a level's ordinary enemies.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ConfigBase.h"
#include "game/core/config/LevelBean.h"
#include "game/core/config/MonsterGroupBean.h"

namespace game {

class MonsterGroupManager : public ConfigBase<MonsterGroupManager, MonsterGroupBean> {
public:
    /// Where the Level row being played comes from (the game flow's current level).
    using CurrentLevelSource = const LevelBean* (*)();
    static inline CurrentLevelSource currentLevelSource = nullptr;

    /// A monster id (as text, the enemy pool key) drawn by weight from the group of the level
    /// being played. Empty when no level is being played.
    const std::string& GetRandomMonsterIdBuyCurrent();

    /// The same draw for the group at 1-based row `group` (a Level row's `Group`).
    const std::string& GetRandomMonsterIdWithGroup(int group);

    /// The id that the roll `r` (0 <= r < total weight) selects: the first whose running total of
    /// weights exceeds r, else the first id. Empty for a group that does not exist or has no ids.
    const std::string& GetMonsterIdWithGroupAndRoll(int group, int r) const;

    /// The sum of the group's weights (0 for a group that does not exist).
    int GetGroupTotalWeight(int group) const;

protected:
    void OnDataLoaded() override;

private:
    // Each group split once when the table loads, so a draw only rolls and walks the totals.
    struct GroupDraw {
        std::vector<std::string> ids;
        std::vector<int32_t> totals;  // running totals, one per id
    };
    const GroupDraw* FindGroup(int group) const;

    std::vector<GroupDraw> _draws;  // same positions as the rows
};

extern template class ConfigBase<MonsterGroupManager, MonsterGroupBean>;

}  // namespace game
