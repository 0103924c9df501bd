// Fractions to and from text through the one helper. The C-library forms stand in for the
// standard library's floating-point charconv where the browser toolchain lacks it; they must
// give exactly its answers, or a save written in one build would read differently in the other.
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using namespace engine::numbers;

// The reference answer. Without a precision, to_chars writes the fewest digits that read back as
// the same float. It adds no terminating NUL, so the string is built from the returned end
// pointer.
std::string StdFixed(float value) {
    char buffer[256];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

TEST(NumberTextTest, ShortestFixedMatchesTheStandardLibraryOnEveryKindOfFloat) {
    std::vector<float> values = {0.0f, -0.0f, 1.0f, 0.1f, 0.3f, 2.5f, 100.0f, 1e-7f, 123456.789f, 16777217.0f,
                                 1e20f, 3.4028235e38f, std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::min(), -7.25f, 0.05f, 1.5e-3f};
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int i = 0; i < 4000; ++i) {
        // Random bits reach every sign and exponent, tiny and huge alike; infinities and NaNs are
        // dropped below.
        uint32_t bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f)) values.push_back(f);
        values.push_back(static_cast<float>(random() % 100000) / 100.0f);  // game-like fractions
    }
    for (float v : values) {
        SCOPED_TRACE(v);
        const std::string expected = StdFixed(v);
        EXPECT_EQ(ShortestFixed(v), expected);
        EXPECT_EQ(detail::ShortestFixedWithCLibrary(v), expected);
    }
}

TEST(NumberTextTest, ParsingAcceptsAndRefusesWhatFromCharsDoes) {
    const char* texts[] = {"1.5", "-2e3", "0", "-0.0", "1e-45", "3.4028235e38", "1e39", "1e-50", "inf", "-inf",
                           "nan", "+1", " 1", "1 ", "", "1.5x", "0x10", ".5", "5.", "e5", "-", "1e", "12345678901234567890"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::string_view view(text);
        float stdFloat = -1, ours = -1, cLib = -1;
        const auto [ptr, ec] = std::from_chars(view.data(), view.data() + view.size(), stdFloat);
        // from_chars succeeds on a readable beginning: "1.5x" gives 1.5 and stops at the x. Only a
        // text used up to its end counts as a number here, so that one is refused.
        const bool stdOk = ec == std::errc() && ptr == view.data() + view.size() && !view.empty();
        EXPECT_EQ(Parse(view, ours), stdOk);
        EXPECT_EQ(detail::ParseWithCLibrary(view, cLib), stdOk);
        // NaN never equals itself, so for "nan" only the acceptance is compared.
        if (stdOk && !std::isnan(stdFloat)) {
            EXPECT_EQ(ours, stdFloat);
            EXPECT_EQ(cLib, stdFloat);
        }
        // Doubles need their own reference, as the range differs: "1e39" is too large for a float
        // but fits a double.
        double stdDouble = -1, cLibDouble = -1;
        const auto [dptr, dec] = std::from_chars(view.data(), view.data() + view.size(), stdDouble);
        const bool dOk = dec == std::errc() && dptr == view.data() + view.size() && !view.empty();
        EXPECT_EQ(detail::ParseWithCLibrary(view, cLibDouble), dOk);
        if (dOk && !std::isnan(stdDouble)) EXPECT_EQ(cLibDouble, stdDouble);
    }
    // Whole numbers follow the same whole-text rule: "42.0" is refused because ".0" is left over.
    int whole = 0;
    EXPECT_TRUE(Parse("42", whole));
    EXPECT_EQ(whole, 42);
    EXPECT_FALSE(Parse("42.0", whole));
    EXPECT_FALSE(Parse("", whole));
}

}  // namespace
