#pragma once
// One row of the MonsterGroup table: the ordinary enemies of a level and their draw weights.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

struct MonsterGroupBean {
    static constexpr std::string_view RowClassName = "MonsterGroupBean";

    int32_t id = 0;
    std::string MonsterID;  // comma list of monster ids
    std::string Weight;     // comma list of whole weights, one per id

    template <class V>
    static void Columns(V& v) {
        using Self = MonsterGroupBean;
        TABLE_COLUMN(id); TABLE_COLUMN(MonsterID); TABLE_COLUMN(Weight);
    }
};

}  // namespace game
