#pragma once
// One row of the Sheet1 table. It ships with the game and is loaded, but nothing reads it.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

struct Sheet1Bean {
    static constexpr std::string_view RowClassName = "Sheet1Bean";

    int64_t id = 0;
    std::string name;

    template <class V>
    static void Columns(V& v) {
        using Self = Sheet1Bean;
        TABLE_COLUMN(id); TABLE_COLUMN(name);
    }
};

}  // namespace game
