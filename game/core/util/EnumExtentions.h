#pragma once
// Lookups over the value lists of EnumDisplayAttribute.h: display texts (the screen manager
// reads UIType's) and names both ways (prefabs and the console refer to values by name).
// A value listed twice answers with its first entry.
#include <optional>
#include <span>
#include <string_view>

#include "game/core/util/EnumDisplayAttribute.h"

namespace game {

class EnumExtentions {
public:
    /// The display text of `t`, or "" when it has none (or is not listed).
    template <ListedEnum E>
    static constexpr std::string_view Display(E t) {
        for (const EnumMember<E>& member : EnumMembers<E>::values) {
            if (member.value == t) return member.display ? member.display->Display : std::string_view();
        }
        return {};
    }
};

template <ListedEnum E>
struct EnumNames {
    /// Every listed value in the order of the list.
    static constexpr std::span<const EnumMember<E>> All() { return EnumMembers<E>::values; }

    /// The name of `value`, or "" when it is not listed.
    static constexpr std::string_view Name(E value) {
        for (const EnumMember<E>& member : EnumMembers<E>::values) {
            if (member.value == value) return member.name;
        }
        return {};
    }

    /// The value named exactly `name` (case matters), or nothing.
    static constexpr std::optional<E> FromName(std::string_view name) {
        for (const EnumMember<E>& member : EnumMembers<E>::values) {
            if (member.name == name) return member.value;
        }
        return std::nullopt;
    }
};

}  // namespace game
