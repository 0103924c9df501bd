#include "game/core/util/NumberExt.h"

#include <cmath>

#include "game/core/util/StringFormat.h"

namespace game {

namespace {

// 10^12 as a float is 999 999 995 904; the double form compares and divides by that same
// number, so its P range starts there rather than at 10^12.
constexpr float kTrillionF = 1e12f;

template <typename T>
std::string WithSuffix(T value, int precise, const char* suffix) {
    return StringFormat::Fixed(value, precise) + suffix;
}

}  // namespace

std::string NumberExt::FormatKM(int value, int precise) {
    if (value < 1000) return std::to_string(value);
    if (value < 1000000) return WithSuffix(static_cast<float>(value) / 1000.0f, precise, "K");
    // Past the K range the decision is made on the value in single precision, so 999 999 990
    // (1e9 as a float) already counts as a billion.
    const float single = static_cast<float>(value);
    if (single < 1e9f) return WithSuffix(single / 1e6f, precise, "M");
    return WithSuffix(single / 1e9f, precise, "B");
}

std::string NumberExt::FormatKM(double value, int precise) {
    // NaN and infinity are not sizes: written as they are, with no suffix.
    if (value < 1000 || !std::isfinite(value)) return StringFormat::Fixed(value, precise);
    if (value < 1000000) return WithSuffix(value / 1000, precise, "K");
    if (value < 1000000000) return WithSuffix(value / 1000000, precise, "M");
    const double trillion = static_cast<double>(kTrillionF);
    if (value < trillion) return WithSuffix(value / 1000000000, precise, "B");
    return WithSuffix(value / trillion, precise, "P");
}

std::string NumberExt::FormatKM(float value, int precise) {
    if (value < 1000.0f || !std::isfinite(value)) return StringFormat::Fixed(value, 0);
    if (value < 1000000.0f) return WithSuffix(value / 1000.0f, precise, "K");
    if (value < 1e9f) return WithSuffix(value / 1e6f, precise, "M");
    if (value < kTrillionF) return WithSuffix(value / 1e9f, precise, "B");
    return WithSuffix(value / kTrillionF, precise, "P");
}

std::string NumberExt::FormatKM(float value) { return FormatKM(static_cast<double>(value), 1); }

std::string NumberExt::FormatHHMMSS(int seconds) {
    return StringFormat::Format("{0:00}:{1:00}:{2:00}", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

}  // namespace game
