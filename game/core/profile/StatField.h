#pragma once
// A stat code tied to its field. A stat code is both the name of a field of a stat block and the
// name of a column in the tables that change stats, so a list of these is what joins a row's
// columns to a block and what walks a block field by field (save form, resets, copies).
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace game {

/// A pointer to one stat field of `Block`; its alternative is the number kind of the stat
/// (fraction, whole or flag).
template <class Block>
using StatMember = std::variant<float Block::*, int32_t Block::*, bool Block::*>;

template <class Block>
struct StatField {
    std::string_view code;
    StatMember<Block> member;
};

/// Copies every field listed in `fields` from `from` to `to`.
template <class Block>
void CopyStatFields(std::span<const StatField<Block>> fields, const Block& from, Block& to) {
    for (const StatField<Block>& f : fields) std::visit([&](auto member) { to.*member = from.*member; }, f.member);
}

}  // namespace game
