#pragma once
// Composite formatting in the style the game's texts are written in: "{0}", "{0:F1}x",
// "{0:00}:{1:00}:{2:00}", "{0:P1}", "Lv.{0} -> {1}", "{0,5}", "{{literal}}".
//
// Numbers come out the way the game has always shown them: fractions are first reduced to
// 15 significant digits (7 for float), and that decimal value is rounded half away from zero,
// so 1.25 with "F1" is "1.3" and 0.15 is "0.2" (a plain printf of the binary value says 1.2, 0.1).
// Supported specifiers: none or G[n], R, F[n], N[n], D[n] (whole numbers only), P[n], and
// custom patterns of 0 # . , % with quoted or escaped literals ("00", "0.0", "#,##0.##").
// A pattern or specifier that cannot be honoured yields an error text instead of the result;
// it never throws.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

class StringFormat {
public:
    /// One argument of a composite format. Text arguments are held by view and must outlive
    /// the call (they do when passed straight to Format).
    class Arg {
    public:
        enum class Kind { Int, UInt, Float, Double, Bool, Text };

        template <typename T>
        Arg(const T& value) {  // NOLINT: implicit by design, arguments convert at the call
            using U = std::remove_cvref_t<T>;
            if constexpr (std::is_same_v<U, bool>) {
                _kind = Kind::Bool;
                _bool = value;
            } else if constexpr (std::is_same_v<U, char>) {
                _kind = Kind::Text;
                _text = std::string_view(&value, 1);
            } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
                _kind = Kind::Int;
                _int = static_cast<int64_t>(value);
            } else if constexpr (std::is_integral_v<U>) {
                _kind = Kind::UInt;
                _uint = static_cast<uint64_t>(value);
            } else if constexpr (std::is_same_v<U, float>) {
                _kind = Kind::Float;
                _float = value;
            } else if constexpr (std::is_floating_point_v<U>) {
                _kind = Kind::Double;
                _double = static_cast<double>(value);
            } else if constexpr (std::is_pointer_v<U> && std::is_convertible_v<U, const char*>) {
                _kind = Kind::Text;
                if (value != nullptr) _text = std::string_view(value);
            } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
                _kind = Kind::Text;
                _text = std::string_view(value);
            } else {
                static_assert(sizeof(T) == 0, "StringFormat takes numbers, bools and texts");
            }
        }

        Kind kind() const { return _kind; }
        int64_t asInt() const { return _int; }
        uint64_t asUInt() const { return _uint; }
        float asFloat() const { return _float; }
        double asDouble() const { return _double; }
        bool asBool() const { return _bool; }
        std::string_view asText() const { return _text; }

    private:
        Kind _kind = Kind::Int;
        union {
            int64_t _int = 0;
            uint64_t _uint;
            float _float;
            double _double;
            bool _bool;
        };
        std::string_view _text;
    };

    /// Formats `pattern` with the arguments; an error text when the pattern is bad.
    template <typename... A>
    static std::string Format(std::string_view pattern, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            return FormatArgs(pattern, {});
        } else {
            const Arg list[] = {Arg(args)...};
            return FormatArgs(pattern, std::span<const Arg>(list, sizeof...(A)));
        }
    }

    static std::string FormatArgs(std::string_view pattern, std::span<const Arg> args);
    /// As FormatArgs, but reports a bad pattern: false, with the reason in `error`.
    static bool TryFormat(std::string_view pattern, std::span<const Arg> args, std::string& out, std::string& error);

    /// One value with one specifier ("F1", "00", "" ...), as "{0:spec}" would write it.
    static bool TryFormatValue(const Arg& value, std::string_view spec, std::string& out, std::string& error);

    /// Fixed-point text with `decimals` digits after the point (the "F" specifier).
    static std::string Fixed(double value, int decimals);
    static std::string Fixed(float value, int decimals);
};

}  // namespace game
