/*
 * Turns the profile's chosen hero id into a level and a table row, both through ChosenRecord, and
 * falls back to level 1 or the first row when that gives no record.
 */
#include "game/battle/hero/HeroChoice.h"

#include "game/core/config/HeroManager.h"
#include "game/core/profile/UserInfoManager.h"

namespace game {

namespace {
const HeroInfoModel* ChosenRecord() {
    const UserInfoModel& profile = UserInfoManager::Instance()->_data;
    const int32_t chosen = profile.mHeroChooseId;
    if (chosen < 0 || static_cast<size_t>(chosen) >= profile.mHeroInfo.size()) return nullptr;
    const HeroInfoModel& hero = profile.mHeroInfo[static_cast<size_t>(chosen)];
    return hero.level > 0 ? &hero : nullptr;
}
}  // namespace

int32_t HeroChoice::Level() {
    const HeroInfoModel* hero = ChosenRecord();
    return hero ? hero->level : 1;
}

const HeroBean* HeroChoice::Row() {
    const auto& rows = HeroManager::Instance()->GetAllData();
    if (rows.empty()) return nullptr;
    const HeroInfoModel* hero = ChosenRecord();
    if (!hero) return &rows.front();
    // Start and level both count from 1 while the index counts from 0, hence the 2: start 11 at
    // level 3 gives index 12.
    const int32_t index = hero->start + hero->level - 2;
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) return &rows.front();
    return &rows[static_cast<size_t>(index)];
}

}  // namespace game
