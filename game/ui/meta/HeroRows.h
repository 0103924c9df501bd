#pragma once
// The Hero table rows of a hero record: where the price of its next level-up is, and whether
// it is at its top level. Shared by the heroes panel, the hero screen and the heroes tab's dot.
#include <cstdint>

namespace game {

class HeroInfoModel;
struct HeroBean;

class HeroRows {
public:
    /// 0-based table position of the row holding the next level-up's price.
    static int32_t NextLevelUpRow(const HeroInfoModel& hero);
    static const HeroBean& NextLevelUp(const HeroInfoModel& hero);
    static bool IsTopLevel(const HeroInfoModel& hero);
    /// Below the top, with the cards and the coins of the next level-up.
    static bool CanLevelUp(const HeroInfoModel& hero, int64_t purse);
    /// Makes the profile's missing hero records, in hero order: the first hero owned at level
    /// 1, the others not owned and without cards. Cards won before the heroes panel was ever
    /// shown need a record to land on.
    static void EnsureRecords();
};

}  // namespace game
