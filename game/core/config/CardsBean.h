#pragma once
// One row of the Cards table: a hero card of one rarity.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

struct CardsBean {
    static constexpr std::string_view RowClassName = "CardsBean";

    int32_t ID = 0;
    int32_t Hero_id = 0;    // 1-based hero
    int32_t Card_type = 0;  // 1 normal, 2 epic, 3 legendary
    std::string Hero_name;
    std::string Icon_name;
    std::string Icon_Card;

    template <class V>
    static void Columns(V& v) {
        using Self = CardsBean;
        TABLE_COLUMN(ID); TABLE_COLUMN(Hero_id); TABLE_COLUMN(Card_type); TABLE_COLUMN(Hero_name);
        TABLE_COLUMN(Icon_name); TABLE_COLUMN(Icon_Card);
    }
};

}  // namespace game
