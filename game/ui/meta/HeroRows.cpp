/*
 * Turns a hero record into positions in the Hero table, where a record's start and end count rows
 * from 1 while lookups count from 0, and appends the records a profile lacks.
 */
#include "game/ui/meta/HeroRows.h"

#include "game/core/config/HeroManager.h"
#include "game/core/profile/HeroInfoModel.h"
#include "game/core/profile/UserInfoManager.h"

namespace game {

int32_t HeroRows::NextLevelUpRow(const HeroInfoModel& hero) {
    // Levels 0 and 1 both give the hero's first row: with start 11 that is position 10, and level
    // 3 gives 3 + 11 - 2 = 12.
    return hero.level == 0 ? hero.start - 1 : hero.level + hero.start - 2;
}

const HeroBean& HeroRows::NextLevelUp(const HeroInfoModel& hero) {
    return HeroManager::Instance()->GetDataBuyId(NextLevelUpRow(hero));
}

// With start 11 and end 20, level 10 is the top, since 10 + 11 - 1 reaches 20.
bool HeroRows::IsTopLevel(const HeroInfoModel& hero) { return hero.level + hero.start - 1 >= hero.end; }

bool HeroRows::CanLevelUp(const HeroInfoModel& hero, int64_t purse) {
    if (IsTopLevel(hero)) return false;
    const HeroBean& row = NextLevelUp(hero);
    return hero.count >= row.Card_cost && purse >= row.Coin_cost;
}

void HeroRows::EnsureRecords() {
    const auto& all = HeroManager::Instance()->GetAllData();
    if (all.empty()) return;  // the table is still on its way
    auto& heroes = UserInfoManager::Instance()->_data.mHeroInfo;
    const int32_t num = all[0].Num;
    // Only appends, so existing records keep their places and a repeated call adds nothing.
    while (static_cast<int32_t>(heroes.size()) < num) {
        HeroInfoModel made;
        if (heroes.empty()) {
            made.id = all[0].Hero_id;
            made.level = 1;
            made.start = all[0].Star;
            made.end = all[0].End;
        } else {
            // The row after the last record's hero is the next hero's first.
            const HeroBean& next = HeroManager::Instance()->GetDataBuyId(heroes.back().end);
            made.id = next.Hero_id;
            made.start = next.Star;
            made.end = next.End;
        }
        heroes.push_back(made);
    }
}

}  // namespace game
