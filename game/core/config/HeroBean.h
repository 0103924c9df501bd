#pragma once
// One row of the Hero table: one level of one hero (rows grouped by hero, in level order).
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

struct HeroBean {
    static constexpr std::string_view RowClassName = "HeroBean";

    int32_t ID = 0;
    int32_t Hero_id = 0;  // 1-based hero
    std::string Hero_name;  // also the hero model's asset name
    int32_t Level = 0;
    std::string Icon_name;
    std::string Icon_Card;
    int32_t Skill_id = 0;   // 1-based HeroSkill row unlocked at this level
    int32_t Common_id = 0;  // 1-based HeroSkill row of the passive bonus
    int32_t Coin_cost = 0;
    int32_t Card_cost = 0;
    int32_t Star = 0;  // 1-based first row of this hero
    int32_t End = 0;   // 1-based last row of this hero
    int32_t Num = 0;   // number of heroes (read from the first row)
    bool Skill_lock = false;
    int32_t Magic_Sound = 0;

    template <class V>
    static void Columns(V& v) {
        using Self = HeroBean;
        TABLE_COLUMN(ID); TABLE_COLUMN(Hero_id); TABLE_COLUMN(Hero_name);
        TABLE_COLUMN_IN(Level, ColumnRange::Count(0, 10000)); TABLE_COLUMN(Icon_name); TABLE_COLUMN(Icon_Card);
        TABLE_COLUMN(Skill_id); TABLE_COLUMN(Common_id); TABLE_COLUMN_IN(Coin_cost, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(Card_cost, ColumnRange::AtLeastZero()); TABLE_COLUMN(Star); TABLE_COLUMN(End);
        TABLE_COLUMN(Num); TABLE_COLUMN(Skill_lock); TABLE_COLUMN(Magic_Sound);
    }
};

}  // namespace game
