#pragma once
// Names of enum values, for everything that refers to them by name (prefabs, scenes, the
// console). Deliberately light: screen and state headers include it, and it must not drag the
// JSON library in with it.
//
// An enum names its values once, next to the enum (same namespace; inside a class use
// SW_ENUM_IN_CLASS):
//     enum class Kind { Melee, Ranged };
//     SW_ENUM(Kind, {{Kind::Melee, "Melee"}, {Kind::Ranged, "Ranged"}})
//
// Any other table works too: a function `SwEnumNames(E*)` found next to the enum that returns
// a range of entries with `value` and `name` (a text) members.
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumEntry {
    E value;
    const char* name;
};

#define SW_ENUM(E, ...)                                                              \
    inline std::span<const ::engine::EnumEntry<E>> SwEnumNames(E*) {                 \
        static constexpr ::engine::EnumEntry<E> kTable[] = __VA_ARGS__;              \
        return kTable;                                                               \
    }
#define SW_ENUM_IN_CLASS(E, ...)                                                     \
    friend std::span<const ::engine::EnumEntry<E>> SwEnumNames(E*) {                 \
        static constexpr ::engine::EnumEntry<E> kTable[] = __VA_ARGS__;              \
        return kTable;                                                               \
    }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { SwEnumNames(static_cast<E*>(nullptr)); };

/// The name of an enum value, or an empty text when the table has none for it.
template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& e : SwEnumNames(static_cast<E*>(nullptr)))
        if (e.value == value) return std::string_view(e.name);
    return {};
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& e : SwEnumNames(static_cast<E*>(nullptr)))
        if (name == std::string_view(e.name)) return e.value;
    return std::nullopt;
}

}  // namespace engine
