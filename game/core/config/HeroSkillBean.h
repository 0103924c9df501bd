#pragma once
// One row of the HeroSkill table: a hero's skill or passive bonus, added to the battle stats.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/config/StatColumnBlock.h"
#include "game/core/config/TableReader.h"

namespace game {

struct HeroSkillBean : StatColumnBlock {
    static constexpr std::string_view RowClassName = "HeroSkillBean";

    int32_t ID = 0;
    std::string Des;
    std::string Des_Skill;
    std::string Icon_Skill;
    std::string Num_Now;
    std::string Num_Skill;

    template <class V>
    static void Columns(V& v) {
        using Self = HeroSkillBean;
        TABLE_COLUMN(ID); TABLE_COLUMN(Des); TABLE_COLUMN(Des_Skill); TABLE_COLUMN(Icon_Skill);
        TABLE_COLUMN(Num_Now); TABLE_COLUMN(Num_Skill);
        StatColumnBlock::Columns<Self>(v);
    }
};

}  // namespace game
