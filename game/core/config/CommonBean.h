#pragma once
// One row of the Common table. It ships with the game and is loaded, but nothing reads it.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/StatColumnBlock.h"
#include "game/core/config/TableReader.h"

namespace game {

struct CommonBean : StatColumnBlock {
    static constexpr std::string_view RowClassName = "CommonBean";

    int32_t ID = 0;
    std::string Des;
    std::string Describe;

    template <class V>
    static void Columns(V& v) {
        using Self = CommonBean;
        TABLE_COLUMN(ID); TABLE_COLUMN(Des);
        StatColumnBlock::Columns<Self>(v);
        TABLE_COLUMN(Describe);
    }
};

}  // namespace game
