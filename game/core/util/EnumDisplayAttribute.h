#pragma once
// Names and display texts of enumeration values. An enumeration that needs them lists its
// values once, right after its declaration, by specialising EnumMembers:
//
//   enum class UIType { MainUI = 1, PauseUI = 5 };
//   template <> struct EnumMembers<UIType> {
//       static constexpr EnumMember<UIType> values[] = {
//           GAME_ENUM_DISPLAY(UIType, MainUI, "false"),
//           GAME_ENUM_DISPLAY(UIType, PauseUI, "true"),
//       };
//   };
//
// GAME_ENUM_MEMBER(E, X) lists a value with its name only (it has no display text).
// The specialisation lives in namespace game. EnumExtentions.h reads the table, and so does the
// engine's enum lookup (prefabs, scenes), through SwEnumNames below: the list is the only place
// the names are written. Kept free of the JSON library, as every screen header includes it.
#include <concepts>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace game {

/// A text attached to one value of an enumeration.
struct EnumDisplayAttribute {
    std::string_view Display;
};

/// One listed value: its name as written in the code and its display text, if it has one.
template <typename E>
struct EnumMember {
    E value;
    std::string_view name;
    std::optional<EnumDisplayAttribute> display = std::nullopt;
};

/// Specialised next to each enumeration that is listed; the primary template lists nothing.
template <typename E>
struct EnumMembers;

template <typename E>
concept ListedEnum = std::is_enum_v<E> && requires {
    { EnumMembers<E>::values[0] } -> std::convertible_to<const EnumMember<E>&>;
};

/// The engine's hook for value names (engine/assets/EnumNames.h), found by argument-dependent
/// lookup for every listed enum of the game.
template <ListedEnum E>
constexpr std::span<const EnumMember<E>> SwEnumNames(E*) {
    return EnumMembers<E>::values;
}

}  // namespace game

#define GAME_ENUM_MEMBER(Enum, Value) ::game::EnumMember<Enum>{Enum::Value, #Value}
#define GAME_ENUM_DISPLAY(Enum, Value, Text) \
    ::game::EnumMember<Enum>{Enum::Value, #Value, ::game::EnumDisplayAttribute{Text}}
