#pragma once
// The one conversion between JSON values and the game's plain number, flag and text kinds,
// shared by component fields (Reflect), table cells and saved profile fields. Each reader words
// its own message from the fault, but what counts as a whole number, a fraction in range or a
// flag is decided here alone.
//
// Works on any nlohmann::basic_json (plain and ordered).
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace engine::json_value {

enum class Fault {
    None,
    /// Not a value of the kind asked for (a text for a number, a list for a flag).
    WrongKind,
    /// A number with a fractional part (or NaN) where a whole number was asked for.
    NotWhole,
    /// A number of the right kind that the target type cannot hold.
    OutOfRange,
};

/// Whole numbers of type I. Integral fractions ("3.0", as some exporters and hand edits write
/// them) count.
template <class I, class J>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
Fault ReadWhole(const J& j, I& out) {
    using L = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        const auto u = j.template get<uint64_t>();
        if (u > static_cast<uint64_t>(L::max())) return Fault::OutOfRange;
        out = static_cast<I>(u);
        return Fault::None;
    }
    if (j.is_number_integer()) {
        const auto i = j.template get<int64_t>();
        const bool fits = std::is_signed_v<I>
                              ? (i >= static_cast<int64_t>(L::min()) && i <= static_cast<int64_t>(L::max()))
                              : (i >= 0 && static_cast<uint64_t>(i) <= static_cast<uint64_t>(L::max()));
        if (!fits) return Fault::OutOfRange;
        out = static_cast<I>(i);
        return Fault::None;
    }
    if (j.is_number_float()) {
        const double d = j.template get<double>();
        if (std::isnan(d) || (std::isfinite(d) && std::trunc(d) != d)) return Fault::NotWhole;
        // 2^digits is exact in a double and is the first value past the type's range, so the
        // comparison holds for 64-bit types too.
        const double end = std::ldexp(1.0, L::digits);
        const double begin = std::is_signed_v<I> ? -end : 0.0;
        if (!(d >= begin && d < end)) return Fault::OutOfRange;
        out = static_cast<I>(d);
        return Fault::None;
    }
    return Fault::WrongKind;
}

/// Fractions of type F: any finite JSON number the type can hold.
template <class F, class J>
    requires std::is_floating_point_v<F>
Fault ReadFraction(const J& j, F& out) {
    if (!j.is_number()) return Fault::WrongKind;
    const double d = j.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max())) return Fault::OutOfRange;
    out = static_cast<F>(d);
    return Fault::None;
}

enum class FlagForm {
    /// true / false only (the save file's own form).
    Strict,
    /// 0 and 1 too (hand-written prefabs and spreadsheet exports).
    ZeroOrOne,
};

template <class J>
Fault ReadFlag(const J& j, bool& out, FlagForm form) {
    if (j.is_boolean()) {
        out = j.template get<bool>();
        return Fault::None;
    }
    if (form == FlagForm::ZeroOrOne && j.is_number_integer()) {
        const auto v = j.template get<int64_t>();
        if (v == 0 || v == 1) {
            out = v == 1;
            return Fault::None;
        }
    }
    return Fault::WrongKind;
}

enum class TextForm {
    Strict,
    /// A bare number is taken as its text (spreadsheet exports write single ids that way).
    NumbersToo,
};

template <class J>
Fault ReadText(const J& j, std::string& out, TextForm form) {
    if (j.is_string()) {
        out = j.template get<std::string>();
        return Fault::None;
    }
    if (form == TextForm::NumbersToo && j.is_number()) {
        out = j.dump();
        return Fault::None;
    }
    return Fault::WrongKind;
}

}  // namespace engine::json_value
