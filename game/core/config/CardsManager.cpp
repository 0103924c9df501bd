/*
 * Draws distinct cards of one type by gathering the matching rows into a pool and taking each
 * picked row out of it.
 */
#include "game/core/config/CardsManager.h"

#include "game/core/util/RandomUtil.h"

namespace game {

template class ConfigBase<CardsManager, CardsBean>;

const std::vector<const CardsBean*>& CardsManager::GetRandomItemsWithType(int type, int count) {
    _result.clear();
    _pool.clear();
    if (count <= 0) return _result;
    for (const CardsBean& row : _data)
        if (row.Card_type == type) _pool.push_back(&row);
    for (int i = 0; i < count; ++i) {
        const CardsBean** picked = RandomUtil::GetRandomItemFromList(_pool);
        if (picked == nullptr) {
            engine::Log::Error("{}: {} cards of type {} asked for, the table has {}", AssetName(), count, type,
                               _result.size());
            break;
        }
        _result.push_back(*picked);
        // `picked` points into `_pool`, so subtracting data() gives its index; the row is copied
        // out first because erasing shifts the slots.
        _pool.erase(_pool.begin() + (picked - _pool.data()));
    }
    return _result;
}

}  // namespace game
