#pragma once
// The Cards table and the draw of distinct hero cards of one rarity.
#include <vector>

#include "game/core/config/CardsBean.h"
#include "game/core/config/ConfigBase.h"

namespace game {

class CardsManager : public ConfigBase<CardsManager, CardsBean> {
public:
    /// `count` different rows of `Card_type` = `type`, in draw order. The list belongs to the
    /// manager and the next call refills it: copy what you keep. Empty when count <= 0; when the
    /// table has fewer cards of the type than asked, all of them (and the shortfall is logged).
    const std::vector<const CardsBean*>& GetRandomItemsWithType(int type, int count);

private:
    std::vector<const CardsBean*> _pool;
    std::vector<const CardsBean*> _result;
};

extern template class ConfigBase<CardsManager, CardsBean>;

}  // namespace game
