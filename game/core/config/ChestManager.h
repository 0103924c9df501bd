#pragma once
// The Chest table and the weighted draw of a chest of one kind.
#include <vector>

#include "game/core/config/ChestBean.h"
#include "game/core/config/ConfigBase.h"

namespace game {

class ChestManager : public ConfigBase<ChestManager, ChestBean> {
public:
    /// A row of kind `type` drawn by `weight`, or null when the table has no row of that kind.
    const ChestBean* GetRandomChestInfoWithType(int type);

    /// The row of kind `type` that the roll `r` (0 <= r <= total weight of the kind) selects: the
    /// first whose running total exceeds r, else the first of the kind. Null when there is none.
    const ChestBean* GetChestInfoWithTypeAndRoll(int type, float r);

private:
    /// Fills the scratch lists with the rows of kind `type` and their running totals.
    void CollectType(int type);
    const ChestBean* RandomWith(float r) const;

    std::vector<const ChestBean*> _typeRows;
    std::vector<float> _totals;
};

extern template class ConfigBase<ChestManager, ChestBean>;

}  // namespace game
