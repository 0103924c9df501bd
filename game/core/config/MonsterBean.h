/*
 * Describes a monster row as plain fields plus one column list, which passes them to whatever
 * visitor it is given, some with an accepted range.
 */
#pragma once
// One row of the Monster table, looked up by its `id` (the enemy template and pool key).
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

struct MonsterBean {
    static constexpr std::string_view RowClassName = "MonsterBean";

    int32_t id = 0;
    std::string Name;
    float HP_Rate = 0;
    float Atk_Rate = 0;
    float Speed = 0;
    float Atk_Spd = 0;
    bool is_BOSS = false;
    bool is_Elite = false;
    bool is_ADC = false;
    float Bullet_speed = 0;

    // A field added above must be listed here too, or the visitor never sees it and it keeps its
    // default.
    template <class V>
    static void Columns(V& v) {
        using Self = MonsterBean;
        TABLE_COLUMN(id); TABLE_COLUMN(Name); TABLE_COLUMN_IN(HP_Rate, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(Atk_Rate, ColumnRange::AtLeastZero()); TABLE_COLUMN_IN(Speed, ColumnRange::AtLeastZero());
        // Atk_Spd is checked as an interval, unlike the rates and speeds around it.
        TABLE_COLUMN_IN(Atk_Spd, ColumnRange::Interval(3600)); TABLE_COLUMN(is_BOSS); TABLE_COLUMN(is_Elite);
        TABLE_COLUMN(is_ADC); TABLE_COLUMN_IN(Bullet_speed, ColumnRange::AtLeastZero());
    }
};

}  // namespace game
