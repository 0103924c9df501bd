/*
 * Looks monsters up by a linear scan on each call; the returned reference points into the table or
 * at a static empty row.
 */
#include "game/core/config/MonsterManager.h"

namespace game {

template class ConfigBase<MonsterManager, MonsterBean>;

const MonsterBean& MonsterManager::GetItemWithId(int id) const {
    for (const MonsterBean& row : _data)
        if (row.id == id) return row;
    if (!_data.empty()) return _data.front();
    static const MonsterBean empty{};
    engine::Log::Error("{}: no monster {} and no rows at all", AssetName(), id);
    return empty;
}

}  // namespace game
