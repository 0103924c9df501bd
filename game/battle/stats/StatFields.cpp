/*
 * Joins the base block's stats and the battle block's own into one table of code and field pairs,
 * which battle resets and the column matching of StatColumnApplier go through. The table is built
 * on first use and not changed afterwards, so the spans and pointers handed out stay valid until
 * the program ends.
 */
#include "game/battle/stats/StatFields.h"

#include <vector>

namespace game {

namespace {

using Base = PlayerDamageBaseModle;
using Battle = PlayerDamgaInfoModle;

// Text and field come from one token, so they cannot drift apart: BTD becomes {"BTD",
// &Battle::BTD}. A stat left out of the list below is neither reset by ClearDataInfo nor reachable
// from a table column.
#define STAT_FIELD(Block, code) StatField<Block>{#code, &Block::code}

// The battle block's own stats; the inherited ones are joined in front of them below.
const StatField<Battle> kBattleOwnFields[] = {
    STAT_FIELD(Battle, BTD), STAT_FIELD(Battle, BTS), STAT_FIELD(Battle, SW),   STAT_FIELD(Battle, ST),
    STAT_FIELD(Battle, STR), STAT_FIELD(Battle, BLD), STAT_FIELD(Battle, BNU),  STAT_FIELD(Battle, BDA),
    STAT_FIELD(Battle, BRA), STAT_FIELD(Battle, BDP), STAT_FIELD(Battle, TNU),  STAT_FIELD(Battle, TCD),
    STAT_FIELD(Battle, TDA), STAT_FIELD(Battle, ONU), STAT_FIELD(Battle, OSP),  STAT_FIELD(Battle, ODA),
    STAT_FIELD(Battle, OSW), STAT_FIELD(Battle, OKL), STAT_FIELD(Battle, FRA),  STAT_FIELD(Battle, FDA),
    STAT_FIELD(Battle, FSW), STAT_FIELD(Battle, FDR), STAT_FIELD(Battle, FAK),  STAT_FIELD(Battle, RIC),
    STAT_FIELD(Battle, RDA), STAT_FIELD(Battle, MST), STAT_FIELD(Battle, BMCD), STAT_FIELD(Battle, BMN),
    STAT_FIELD(Battle, ARS), STAT_FIELD(Battle, ASR), STAT_FIELD(Battle, TGB),  STAT_FIELD(Battle, BHN),
};

#undef STAT_FIELD

const std::vector<StatField<Battle>>& AllBattleFields() {
    static const std::vector<StatField<Battle>> all = [] {
        std::vector<StatField<Battle>> list;
        // The visit is needed because the pointer's type differs by number kind; that kind is
        // kept, and StatColumnApplier matches on it.
        for (const StatField<Base>& f : Base::Fields())
            // A pointer to a base field is a pointer to the same field of the battle block.
            std::visit([&](auto member) { list.push_back({f.code, StatMember<Battle>(member)}); }, f.member);
        for (const StatField<Battle>& f : kBattleOwnFields) list.push_back(f);
        return list;
    }();
    return all;
}

}  // namespace

std::span<const StatField<PlayerDamageBaseModle>> StatFields::Base() { return PlayerDamageBaseModle::Fields(); }

std::span<const StatField<PlayerDamgaInfoModle>> StatFields::Battle() { return AllBattleFields(); }

// Linear and case-sensitive; null is the ordinary answer for a column that is no stat.
const StatField<PlayerDamgaInfoModle>* StatFields::FindBattle(std::string_view code) {
    for (const StatField<PlayerDamgaInfoModle>& f : AllBattleFields())
        if (f.code == code) return &f;
    return nullptr;
}

}  // namespace game
