/*
 * Lets TableReader fill one upgrade level from a JSON object. The reader passes a visitor to
 * Columns, which looks up each listed key, checks its range and writes the member. The same list,
 * walked once more to collect names, decides which keys are reported as unknown.
 */
#pragma once
// One row of the develop table: one upgrade level (position = level). For each stat code:
// its value at this level, the coins to buy this level, and the coins paid in all from level 0.
#include <cstdint>
#include <string_view>

#include "game/core/config/TableReader.h"

namespace game {

struct developBean {
    // TableReader::AssetNameForRow drops "Bean" and adds ".txt", so this name gives "develop.txt".
    static constexpr std::string_view RowClassName = "developBean";

    int32_t level = 0;
    // A float holds whole numbers exactly only up to 16,777,216, so larger coin totals may be
    // rounded.
    float ATK = 0, ATK_cost = 0, ATK_total = 0;
    float ASP = 0, ASP_cost = 0, ASP_total = 0;
    float ARA = 0, ARA_cost = 0, ARA_total = 0;
    float HP = 0, HP_cost = 0, HP_total = 0;
    float HR = 0, HR_cost = 0, HR_total = 0;
    float CRI = 0, CRI_cost = 0, CRI_total = 0;
    float CRF = 0, CRF_cost = 0, CRF_total = 0;
    float Bonus = 0, Bonus_cost = 0, Bonus_total = 0;

    // A member left out here keeps its default, and its key in the table is reported as no such
    // column. Renaming a member also changes the key it reads.
    template <class V>
    static void Columns(V& v) {
        using Self = developBean;
        // Both ends count: 0 and 100000 are kept, while 100001 is reported and level stays 0.
        TABLE_COLUMN_IN(level, ColumnRange::Count(0, 100000)); TABLE_COLUMN_IN(ATK, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(ATK_cost, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(ATK_total, ColumnRange::AtLeastZero()); TABLE_COLUMN_IN(ASP, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(ASP_cost, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(ASP_total, ColumnRange::AtLeastZero()); TABLE_COLUMN_IN(ARA, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(ARA_cost, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(ARA_total, ColumnRange::AtLeastZero()); TABLE_COLUMN_IN(HP, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(HP_cost, ColumnRange::AtLeastZero()); TABLE_COLUMN_IN(HP_total, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(HR, ColumnRange::AtLeastZero()); TABLE_COLUMN_IN(HR_cost, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(HR_total, ColumnRange::AtLeastZero()); TABLE_COLUMN_IN(CRI, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(CRI_cost, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(CRI_total, ColumnRange::AtLeastZero()); TABLE_COLUMN_IN(CRF, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(CRF_cost, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(CRF_total, ColumnRange::AtLeastZero()); TABLE_COLUMN_IN(Bonus, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(Bonus_cost, ColumnRange::AtLeastZero());
        TABLE_COLUMN_IN(Bonus_total, ColumnRange::AtLeastZero());
    }
};

}  // namespace game
