#pragma once
// One row of the Skill table: a skill card, with the amounts it adds to the battle stats.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/StatColumnBlock.h"
#include "game/core/config/TableReader.h"

namespace game {

struct SkillBean : StatColumnBlock {
    static constexpr std::string_view RowClassName = "SkillBean";

    int32_t ID = 0;
    std::string Name;
    std::string Des;
    std::string Describe;
    int32_t Levels = 0;  // least mTotalLevelCount for the card to be offered
    int32_t Cards = 0;   // times the card can be taken in one run
    std::string Card_Bg;
    int32_t SkillKey = 0;  // id of a skill that must be taken first, 0 for none
    int32_t KeyNum = 0;
    int32_t Type = 0;  // 1 and 2 ordinary cards, others level skill cards
    bool UI_dif = false;
    bool is_SSS = false;

    float Order = 0;  // pick weight among the candidate cards
    std::string EffectName;

    template <class V>
    static void Columns(V& v) {
        using Self = SkillBean;
        TABLE_COLUMN(ID); TABLE_COLUMN(Name); TABLE_COLUMN(Des); TABLE_COLUMN(Describe);
        TABLE_COLUMN_IN(Levels, ColumnRange::Count(0, 1000000));
        TABLE_COLUMN_IN(Cards, ColumnRange::Count(0, 1000)); TABLE_COLUMN(Card_Bg); TABLE_COLUMN(SkillKey);
        TABLE_COLUMN_IN(KeyNum, ColumnRange::Count(0, 1000)); TABLE_COLUMN(Type); TABLE_COLUMN(UI_dif);
        TABLE_COLUMN(is_SSS);
        StatColumnBlock::Columns<Self>(v);
        TABLE_COLUMN_IN(Order, ColumnRange::AtLeastZero()); TABLE_COLUMN(EffectName);
    }
};

}  // namespace game
