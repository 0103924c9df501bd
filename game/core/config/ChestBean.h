#pragma once
// One row of the Chest table: one chest of a kind (`type`), drawn by `weight` within its kind.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

struct ChestBean {
    static constexpr std::string_view RowClassName = "ChestBean";

    int32_t id = 0;
    std::string des;
    int32_t type = 0;  // matched against a store entry's chest_id
    int32_t gold_low = 0;
    int32_t gold_max = 0;
    int32_t card_count = 0;
    std::string Card_Range;  // comma list of card types
    std::string card_info;   // comma list: how many different cards per entry of Card_Range
    int32_t normal_count = 0;
    int32_t epic_count = 0;
    int32_t legend_count = 0;
    int32_t weight = 0;

    template <class V>
    static void Columns(V& v) {
        using Self = ChestBean;
        TABLE_COLUMN(id); TABLE_COLUMN(des); TABLE_COLUMN(type);
        TABLE_COLUMN_IN(gold_low, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(gold_max, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(card_count, ColumnRange::Count(0, 100000)); TABLE_COLUMN(Card_Range);
        TABLE_COLUMN(card_info); TABLE_COLUMN_IN(normal_count, ColumnRange::Count(0, 100000));
        TABLE_COLUMN_IN(epic_count, ColumnRange::Count(0, 100000));
        TABLE_COLUMN_IN(legend_count, ColumnRange::Count(0, 100000));
        TABLE_COLUMN_IN(weight, ColumnRange::AtLeastZero());
    }
};

}  // namespace game
