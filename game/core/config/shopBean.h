#pragma once
// One row of the shop table: a store entry.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

struct shopBean {
    static constexpr std::string_view RowClassName = "shopBean";

    int32_t id = 0;
    std::string des;
    float price_dollar = 0;  // the diamond price for entries bought with diamonds
    std::string icon;
    int32_t type = 0;
    int32_t gem_value = 0;
    int32_t gold_value = 0;
    bool num = false;  // the coin flight uses the larger burst
    int32_t chest_id = 0;  // the ChestBean.type drawn

    template <class V>
    static void Columns(V& v) {
        using Self = shopBean;
        TABLE_COLUMN(id); TABLE_COLUMN(des); TABLE_COLUMN_IN(price_dollar, ColumnRange::AtLeastZero());
        TABLE_COLUMN(icon); TABLE_COLUMN(type); TABLE_COLUMN_IN(gem_value, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(gold_value, ColumnRange::AtLeastZero()); TABLE_COLUMN(num); TABLE_COLUMN(chest_id);
    }
};

}  // namespace game
