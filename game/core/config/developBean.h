#pragma once
// One row of the develop table: one upgrade level (position = level). For each stat code:
// its value at this level, the coins to buy this level, and the coins paid in all from level 0.
#include <cstdint>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

struct developBean {
    static constexpr std::string_view RowClassName = "developBean";

    int32_t level = 0;
    float ATK = 0, ATK_cost = 0, ATK_total = 0;
    float ASP = 0, ASP_cost = 0, ASP_total = 0;
    float ARA = 0, ARA_cost = 0, ARA_total = 0;
    float HP = 0, HP_cost = 0, HP_total = 0;
    float HR = 0, HR_cost = 0, HR_total = 0;
    float CRI = 0, CRI_cost = 0, CRI_total = 0;
    float CRF = 0, CRF_cost = 0, CRF_total = 0;
    float Bonus = 0, Bonus_cost = 0, Bonus_total = 0;

    template <class V>
    static void Columns(V& v) {
        using Self = developBean;
        TABLE_COLUMN(level);
        TABLE_COLUMN(ATK); TABLE_COLUMN(ATK_cost); TABLE_COLUMN(ATK_total);
        TABLE_COLUMN(ASP); TABLE_COLUMN(ASP_cost); TABLE_COLUMN(ASP_total);
        TABLE_COLUMN(ARA); TABLE_COLUMN(ARA_cost); TABLE_COLUMN(ARA_total);
        TABLE_COLUMN(HP); TABLE_COLUMN(HP_cost); TABLE_COLUMN(HP_total);
        TABLE_COLUMN(HR); TABLE_COLUMN(HR_cost); TABLE_COLUMN(HR_total);
        TABLE_COLUMN(CRI); TABLE_COLUMN(CRI_cost); TABLE_COLUMN(CRI_total);
        TABLE_COLUMN(CRF); TABLE_COLUMN(CRF_cost); TABLE_COLUMN(CRF_total);
        TABLE_COLUMN(Bonus); TABLE_COLUMN(Bonus_cost); TABLE_COLUMN(Bonus_total);
    }
};

}  // namespace game
