#pragma once
// Numbers to and from text, the same on every toolchain. Whole numbers go through
// std::from_chars everywhere; fractions do too where the standard library has the
// floating-point overloads, and otherwise (the browser toolchain's libc++) through the C
// library with the "C" locale, giving the same answers.
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine::numbers {

/// The whole text is one number (no spaces, no trailing characters), in range.
template <typename T>
    requires std::is_integral_v<T>
bool Parse(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}
/// Fractions as from_chars reads them ("1.5", "-2e3", "inf", "nan"; no leading '+').
bool Parse(std::string_view text, float& out);
bool Parse(std::string_view text, double& out);

/// The shortest fixed-point text (no exponent) that reads back as exactly `value`, as
/// std::to_chars(..., std::chars_format::fixed) writes it. `value` must be finite.
std::string ShortestFixed(float value);

namespace detail {
// The library-free forms, kept callable everywhere so that the tests hold them to the
// standard library's answers.
bool ParseWithCLibrary(std::string_view text, double& out);
bool ParseWithCLibrary(std::string_view text, float& out);
std::string ShortestFixedWithCLibrary(float value);
}  // namespace detail

}  // namespace engine::numbers
