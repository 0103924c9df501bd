#pragma once
// Applies the stat columns of a table row to the battle block, purely by name: a column changes
// the stat of the same code and the same number kind, and nothing else. Columns with no such
// stat (ids, texts, display fields, the fractional Mana column against the whole-number Mana
// stat) are passed over and the rest of the row still applies.
//
// Works for every row kind that lists its columns through `Columns(v)` (Skill, HeroSkill,
// Common), so there is one matching rule for all of them.
#include <cstdint>
#include <type_traits>
#include <variant>

#include "game/battle/stats/PlayerDamgaInfoModle.h"
#include "game/battle/stats/StatFields.h"

namespace game {

enum class StatColumns {
    /// Hero bonus rows: only non-zero fractions are added; their flags never switch anything.
    FractionsOnly,
    /// Picked skill cards: non-zero fractions and whole numbers are added, true flags set.
    All,
};

class StatColumnApplier {
public:
    template <class Row>
    static void Apply(const Row& row, PlayerDamgaInfoModle& block, StatColumns which) {
        Visitor<Row> visitor{row, block, which};
        Row::Columns(visitor);
    }

private:
    template <class Row>
    struct Visitor {
        const Row& row;
        PlayerDamgaInfoModle& block;
        StatColumns which;

        template <class F>
        void operator()(const char* name, F Row::*column) {
            if constexpr (std::is_same_v<F, float> || std::is_same_v<F, int32_t> || std::is_same_v<F, bool>) {
                const F value = row.*column;
                if (value == F{}) return;  // adding 0 or a false flag changes nothing
                if (!std::is_same_v<F, float> && which == StatColumns::FractionsOnly) return;
                const StatField<PlayerDamgaInfoModle>* stat = StatFields::FindBattle(name);
                if (stat == nullptr) return;
                auto* member = std::get_if<F PlayerDamgaInfoModle::*>(&stat->member);
                if (member == nullptr) return;  // same name, other number kind
                if constexpr (std::is_same_v<F, bool>)
                    block.**member = true;  // a pick never switches a flag back off
                else
                    block.**member += value;
            }
        }
    };
};

}  // namespace game
