#pragma once
// One step of the level reward track (rows in ascending IDkey order), a free and a paid column.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

struct LevelRewardBean {
    static constexpr std::string_view RowClassName = "LevelRewardBean";

    int32_t ID = 0;
    int32_t IDkey = 0;  // the mTotalLevelCount that unlocks the step
    std::string Level_des;
    std::string icon_free;
    std::string icon_pay;
    int32_t coin_free = 0;
    int32_t coin_pay = 0;
    int32_t diamon_free = 0;
    int32_t diamon_pay = 0;
    int32_t box_free = 0;  // 1-based shop row whose chest is given
    int32_t box_pay = 0;
    std::string hero_free;  // "hero number,card count"
    std::string hero_pay;
    bool timescale_pay = false;
    bool auto_pay = false;
    int32_t id_free = 0;
    int32_t id_pay = 0;

    template <class V>
    static void Columns(V& v) {
        using Self = LevelRewardBean;
        TABLE_COLUMN(ID); TABLE_COLUMN_IN(IDkey, ColumnRange::AtLeastZero()); TABLE_COLUMN(Level_des);
        TABLE_COLUMN(icon_free); TABLE_COLUMN(icon_pay); TABLE_COLUMN_IN(coin_free, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(coin_pay, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(diamon_free, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(diamon_pay, ColumnRange::AtLeastZero()); TABLE_COLUMN(box_free); TABLE_COLUMN(box_pay);
        TABLE_COLUMN(hero_free); TABLE_COLUMN(hero_pay); TABLE_COLUMN(timescale_pay); TABLE_COLUMN(auto_pay);
        TABLE_COLUMN(id_free); TABLE_COLUMN(id_pay);
    }
};

}  // namespace game
