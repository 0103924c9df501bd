#pragma once
// One row of the Level table: one level, all scenes together, in level order (Id = position + 1).
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

struct LevelBean {
    static constexpr std::string_view RowClassName = "LevelBean";

    int32_t Id = 0;
    std::string Name;
    int32_t Theme = 0;  // 1-based Sceneinfo row
    float Hp_Base = 0;
    float Atk_Base = 0;
    int32_t Wave = 0;
    int32_t Count = 0;
    int32_t Duration = 0;
    int32_t Group = 0;  // 1-based MonsterGroup row
    int32_t BOSS_Id = 0;  // monster id, 0 for no boss
    float coin = 0;
    int32_t BOSS_appear = 0;
    float SPD_rate = 0;
    float time_delay = 0;
    int32_t Diamond = 0;
    std::string Elite_Id;   // ';'-separated monster ids
    std::string Elite_Num;  // ';'-separated counts, one per id
    int32_t Elite_appear = 0;
    int32_t Enemy_Num = 0;

    template <class V>
    static void Columns(V& v) {
        using Self = LevelBean;
        TABLE_COLUMN(Id); TABLE_COLUMN(Name); TABLE_COLUMN(Theme);
        TABLE_COLUMN_IN(Hp_Base, ColumnRange::AtLeastZero()); TABLE_COLUMN_IN(Atk_Base, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(Wave, ColumnRange::Count(1, 1000)); TABLE_COLUMN_IN(Count, ColumnRange::Count(0, 10000));
        TABLE_COLUMN_IN(Duration, ColumnRange::Interval(3600)); TABLE_COLUMN(Group); TABLE_COLUMN(BOSS_Id);
        TABLE_COLUMN_IN(coin, ColumnRange::AtLeastZero()); TABLE_COLUMN(BOSS_appear);
        TABLE_COLUMN_IN(SPD_rate, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(time_delay, ColumnRange::Seconds(3600));
        TABLE_COLUMN_IN(Diamond, ColumnRange::AtLeastZero()); TABLE_COLUMN(Elite_Id); TABLE_COLUMN(Elite_Num);
        TABLE_COLUMN(Elite_appear); TABLE_COLUMN_IN(Enemy_Num, ColumnRange::Count(0, 100000));
    }
};

}  // namespace game
