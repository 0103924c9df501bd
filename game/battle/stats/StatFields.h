#pragma once
// The stat codes of the two stat blocks, each tied to its field. A stat code is both the name
// of a field and the name of a column in the tables that change stats, so this table is what
// joins a row's columns to the block (StatColumnApplier) and what walks the blocks field by
// field (save form, resets, copies).
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "game/battle/stats/PlayerDamgaInfoModle.h"
#include "game/core/profile/StatField.h"

namespace game {

class StatFields {
public:
    /// The public fields of the base block, in their declared (and saved) order.
    static std::span<const StatField<PlayerDamageBaseModle>> Base();
    /// Every stat of the battle block: the base fields, then its own, in declared order.
    static std::span<const StatField<PlayerDamgaInfoModle>> Battle();
    /// The battle block's stat with that exact code, or null.
    static const StatField<PlayerDamgaInfoModle>* FindBattle(std::string_view code);

    /// Copies every field listed in `fields` from `from` to `to`.
    template <class Block>
    static void CopyAll(std::span<const StatField<Block>> fields, const Block& from, Block& to) {
        CopyStatFields(fields, from, to);
    }
};

}  // namespace game
