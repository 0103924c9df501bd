#include "game/ui/meta/HeroRows.h"

#include "game/core/config/HeroManager.h"
#include "game/core/profile/HeroInfoModel.h"

namespace game {

int32_t HeroRows::NextLevelUpRow(const HeroInfoModel& hero) {
    return hero.level == 0 ? hero.start - 1 : hero.level + hero.start - 2;
}

const HeroBean& HeroRows::NextLevelUp(const HeroInfoModel& hero) {
    return HeroManager::Instance()->GetDataBuyId(NextLevelUpRow(hero));
}

bool HeroRows::IsTopLevel(const HeroInfoModel& hero) { return hero.level + hero.start - 1 >= hero.end; }

bool HeroRows::CanLevelUp(const HeroInfoModel& hero, int64_t purse) {
    if (IsTopLevel(hero)) return false;
    const HeroBean& row = NextLevelUp(hero);
    return hero.count >= row.Card_cost && purse >= row.Coin_cost;
}

}  // namespace game
