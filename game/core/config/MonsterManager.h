#pragma once
// The Monster table, looked up by monster id.
#include "game/core/config/ConfigBase.h"
#include "game/core/config/MonsterBean.h"

namespace game {

class MonsterManager : public ConfigBase<MonsterManager, MonsterBean> {
public:
    /// The first row whose `id` is `id`; the table's first row when none is. An empty table is a
    /// fault of the data: it is logged and an empty row stands in.
    const MonsterBean& GetItemWithId(int id) const;
};

extern template class ConfigBase<MonsterManager, MonsterBean>;

}  // namespace game
