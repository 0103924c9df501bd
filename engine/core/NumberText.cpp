#include "engine/core/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

// libc++ gained the floating-point from_chars/to_chars late (after version 16).
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
#define SPIREWARDEN_FLOAT_CHARCONV 0
#else
#define SPIREWARDEN_FLOAT_CHARCONV 1
#endif

namespace engine::numbers {

namespace {

#if SPIREWARDEN_FLOAT_CHARCONV
template <typename T>
bool ParseFraction(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}
#endif

// from_chars accepts no leading '+' and no leading space; strtod accepts both, so they are
// refused before it reads.
bool FromCharsForm(std::string_view text) {
    if (text.empty()) return false;
    const char c = text.front();
    return c != '+' && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v';
}

// from_chars reads no hexadecimal form without being asked; strtod reads "0x1p3".
bool HasHexPrefix(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

}  // namespace

namespace detail {

namespace {
// strtod or strtof over the whole text, as from_chars reads it: the same forms, and a number
// out of range is refused (from_chars reports it and leaves `out` alone).
template <typename T, typename Parse>
bool ParseWhole(std::string_view text, T& out, Parse parse) {
    if (!FromCharsForm(text) || HasHexPrefix(text) || text.size() > 512) return false;
    char buffer[513];
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    const T value = parse(buffer, &end);
    if (end != buffer + text.size()) return false;
    if (errno == ERANGE && (std::isinf(value) || value == T(0))) return false;
    out = value;
    return true;
}
}  // namespace

bool ParseWithCLibrary(std::string_view text, double& out) {
    return ParseWhole(text, out, [](const char* b, char** e) { return std::strtod(b, e); });
}

bool ParseWithCLibrary(std::string_view text, float& out) {
    return ParseWhole(text, out, [](const char* b, char** e) { return std::strtof(b, e); });
}

std::string ShortestFixedWithCLibrary(float value) {
    // The fewest digits after the point that still read back as the same float; a float has
    // at most 149 of them (the smallest subnormal).
    char buffer[200];
    for (int digits = 0; digits <= 149; ++digits) {
        const int n = std::snprintf(buffer, sizeof buffer, "%.*f", digits, static_cast<double>(value));
        if (n <= 0 || n >= static_cast<int>(sizeof buffer)) break;
        if (std::strtof(buffer, nullptr) == value) return std::string(buffer, static_cast<size_t>(n));
    }
    const int n = std::snprintf(buffer, sizeof buffer, "%.149f", static_cast<double>(value));
    return std::string(buffer, static_cast<size_t>(n > 0 ? n : 0));
}

}  // namespace detail

bool Parse(std::string_view text, float& out) {
#if SPIREWARDEN_FLOAT_CHARCONV
    return ParseFraction(text, out);
#else
    return detail::ParseWithCLibrary(text, out);
#endif
}

bool Parse(std::string_view text, double& out) {
#if SPIREWARDEN_FLOAT_CHARCONV
    return ParseFraction(text, out);
#else
    return detail::ParseWithCLibrary(text, out);
#endif
}

std::string ShortestFixed(float value) {
#if SPIREWARDEN_FLOAT_CHARCONV
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec == std::errc()) return std::string(buffer, result.ptr);
#endif
    return detail::ShortestFixedWithCLibrary(value);
}

}  // namespace engine::numbers
