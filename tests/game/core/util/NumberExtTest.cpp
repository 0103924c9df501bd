/*
 * Pins down the exact texts of the number formatter through tables of value, decimals and expected
 * result. FormatKM has forms for int, double and float that differ in rounding and in what they do
 * below 1000, so each has its own table. The value picks the unit first, K from 1000, M from a
 * million, B from 1e9 and P from 1e12, and the scaled number is rounded afterwards.
 */
#include "game/core/util/NumberExt.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

TEST(NumberExtTest, WholeNumbers) {
    struct Case { int value; int precise; const char* text; };
    // Floats near 1e9 lie 64 apart below it. 999999990 is nearest to 1e9 itself and becomes B,
    // while 999999900 is nearest to 999999872, stays in M and only then rounds up to 1000.0.
    const Case cases[] = {
        {999, 1, "999"},
        {0, 3, "0"},
        {-5000, 1, "-5000"},          // negatives are written plainly
        {1000, 1, "1.0K"},
        {1500, 1, "1.5K"},
        {1250, 1, "1.3K"},            // a tie rounds away from zero
        {1500, 0, "2K"},
        {999999, 1, "1000.0K"},       // the range is picked before rounding
        {1000000, 1, "1.0M"},
        {2000000, 1, "2.0M"},
        {999999900, 1, "1000.0M"},
        {999999990, 1, "1.0B"},       // 1e9 once in single precision
        {1000000000, 2, "1.00B"},
        {std::numeric_limits<int>::max(), 2, "2.15B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberExt::FormatKM(c.value, c.precise), c.text) << c.value << " precise " << c.precise;
    }
}

TEST(NumberExtTest, DoubleValues) {
    struct Case { double value; int precise; const char* text; };
    // The float nearest to 1e12 is 999999995904, and that is where P begins; the value one below
    // it is not rounded to float and stays in B. P is the last unit, so 5e15 is written as 5000P.
    // Ties follow the decimal digits, so 1.005 gives 1.01 although its binary value is slightly
    // less.
    const Case cases[] = {
        {999.5, 1, "999.5"},
        {999.4, 1, "999.4"},
        {0.15, 1, "0.2"},             // 0.1499999... in binary, 0.15 as the game writes it
        {1.005, 2, "1.01"},
        {-0.04, 1, "0.0"},            // no "-0.0"
        {-1234.5, 1, "-1234.5"},
        {1500.0, 1, "1.5K"},
        {2e6, 1, "2.0M"},
        {2.5e9, 0, "3B"},
        {999999995903.0, 1, "1000.0B"},
        {999999995904.0, 1, "1.0P"},  // 1e12 taken in single precision
        {1e12, 1, "1.0P"},
        {5e15, 0, "5000P"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "NaN"},
        {std::numeric_limits<double>::infinity(), 1, "Infinity"},
        {-std::numeric_limits<double>::infinity(), 1, "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberExt::FormatKM(c.value, c.precise), c.text) << c.value << " precise " << c.precise;
    }
}

TEST(NumberExtTest, FloatValuesWithPrecision) {
    struct Case { float value; int precise; const char* text; };
    // 999.5f shows the unit being chosen before rounding: it is below 1000, so it gets no K even
    // though it is written as 1000.
    const Case cases[] = {
        {999.4f, 1, "999"},           // below 1000 always without decimals
        {999.5f, 1, "1000"},
        {2.5f, 3, "3"},
        {-2.5f, 1, "-3"},
        {1500.0f, 1, "1.5K"},
        {1234.567f, 8, "1.23456700K"},  // seven significant digits, then zeros
        {2e6f, 1, "2.0M"},
        {3.1e9f, 1, "3.1B"},
        {1e12f, 1, "1.0P"},
        {999999e6f, 1, "1000.0B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberExt::FormatKM(c.value, c.precise), c.text) << c.value << " precise " << c.precise;
    }
}

TEST(NumberExtTest, FloatValueUsesTheDoubleFormWithOneDecimal) {
    // The same value with an explicit precision of 1 gives "999" in the table above; leaving the
    // precision out selects the other form, which keeps the decimal.
    EXPECT_EQ(NumberExt::FormatKM(999.4f), "999.4");
    EXPECT_EQ(NumberExt::FormatKM(12.0f), "12.0");
    EXPECT_EQ(NumberExt::FormatKM(1234.567f), "1.2K");
    // The double form of the same float shows its binary tail where the float form would not.
    EXPECT_EQ(NumberExt::FormatKM(static_cast<double>(1234.567f), 8), "1.23456702K");
}

TEST(NumberExtTest, OutOfRangePrecisionIsClamped) {
    // A negative precision acts as 0, so 1.5 thousand is a tie and rounds up to 2K.
    EXPECT_EQ(NumberExt::FormatKM(1500, -3), "2K");
    EXPECT_EQ(NumberExt::FormatKM(1.5, -1), "2");
}

TEST(NumberExtTest, HoursMinutesSeconds) {
    struct Case { int seconds; const char* text; };
    // 3725 is 1 * 3600 + 2 * 60 + 5. Hours do not roll over into days and may need more than two
    // digits: 360000 / 3600 is 100.
    const Case cases[] = {
        {0, "00:00:00"},
        {3725, "01:02:05"},
        {59, "00:00:59"},
        {86399, "23:59:59"},
        {360000, "100:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberExt::FormatHHMMSS(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace game
