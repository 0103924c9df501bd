/*
 * Pins the exact text that composite format patterns produce for numbers, booleans and strings.
 * Tables pair a pattern and a value with the expected text, first for default output, then for
 * standard specifiers and custom digit patterns. Bad patterns never throw: Format returns a text
 * with a fixed error prefix, while TryFormat returns false and fills an error string.
 */
#include "game/core/util/StringFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace game {
namespace {

TEST(StringFormatTest, DefaultTexts) {
    EXPECT_EQ(StringFormat::Format("{0}", 5), "5");
    EXPECT_EQ(StringFormat::Format("{0}", -42L), "-42");
    EXPECT_EQ(StringFormat::Format("{0}", 1.1f), "1.1");
    // The sum is 0.30000000000000004 as a double; the default text rounds that noise away.
    // Likewise 1.1f must not show the digits it gains when widened to double.
    EXPECT_EQ(StringFormat::Format("{0}", 0.1 + 0.2), "0.3");
    EXPECT_EQ(StringFormat::Format("{0}", 1.5e15), "1.5E+15");
    EXPECT_EQ(StringFormat::Format("{0}", 0.0001), "0.0001");
    // The switch to exponent form lies between 0.0001, which stays plain, and 0.00001.
    EXPECT_EQ(StringFormat::Format("{0}", 0.00001), "1E-05");
    // A float keeps seven significant digits, so the eight digits of 16777216 round to
    // 1.677722E+07.
    EXPECT_EQ(StringFormat::Format("{0}", 16777216.0f), "1.677722E+07");
    // The smallest int64_t has no positive counterpart, so printing it by negating first would
    // overflow.
    EXPECT_EQ(StringFormat::Format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(StringFormat::Format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(StringFormat::Format("{0}/{1}", true, false), "True/False");
    EXPECT_EQ(StringFormat::Format("{0}", std::numeric_limits<double>::quiet_NaN()), "NaN");
    // Infinity ignores the specifier; there are no decimals to apply F2 to.
    EXPECT_EQ(StringFormat::Format("{0:F2}", -std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(StringFormatTest, TextArgumentsIgnoreSpecifiers) {
    const std::string name = "Hero";
    const char* none = nullptr;
    EXPECT_EQ(StringFormat::Format("{0}Scene{1}.lvscene", "Assets/", 3), "Assets/Scene3.lvscene");
    // Strings and characters are inserted as they are, even under F1, and a null C string becomes
    // empty text.
    EXPECT_EQ(StringFormat::Format("{0:F1}|{1}|{2}", name, 'x', none), "Hero|x|");
}

TEST(StringFormatTest, StandardSpecifiers) {
    struct Case { const char* pattern; double value; const char* text; };
    // Halves round away from zero: 1.25 gives 1.3 and -0.5 gives -1. A result that rounds to zero
    // loses its sign, so -0.04 gives 0.0. Rounding comes before grouping, so 999.96 becomes
    // 1,000.0. P multiplies by 100 first: 0.125 is 12.5, shown as 13%. G3 uses exponent form once
    // the exponent reaches the precision, so 1234.5 gives 1.23E+03 while 12.345 gives 12.3.
    const Case cases[] = {
        {"{0:F1}x", 2.0, "2.0x"},
        {"{0:F1}", 1.25, "1.3"},
        {"{0:F0}", 0.5, "1"},
        {"{0:F0}", -0.5, "-1"},
        {"{0:F1}", -0.04, "0.0"},
        {"{0:F}", 3.14159, "3.14"},
        {"{0:f3}", 2.0, "2.000"},
        {"{0:N0}", 1234567.0, "1,234,567"},
        {"{0:N2}", -1234.5, "-1,234.50"},
        {"{0:N1}", 999.96, "1,000.0"},
        {"{0:P1}", 0.05, "5.0%"},
        {"{0:P0}", 0.125, "13%"},
        {"{0:G3}", 1234.5, "1.23E+03"},
        {"{0:G3}", 12.345, "12.3"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringFormat::Format(c.pattern, c.value), c.text) << c.pattern;

    EXPECT_EQ(StringFormat::Format("{0:P1}", 0.05f), "5.0%");
    EXPECT_EQ(StringFormat::Format("{0:F2}", 5), "5.00");
    EXPECT_EQ(StringFormat::Format("{0:N0}", -1000), "-1,000");
    EXPECT_EQ(StringFormat::Format("{0:D3}", 7), "007");
    // The width of D counts digits and not the sign, so -7 takes four characters.
    EXPECT_EQ(StringFormat::Format("{0:D3}", -7), "-007");
    EXPECT_EQ(StringFormat::Format("{0:D}", 12345), "12345");
    EXPECT_EQ(StringFormat::Format("{0:R}", 0.1f), "0.1");
}

TEST(StringFormatTest, CustomPatterns) {
    struct Case { const char* pattern; double value; const char* text; };
    // A 0 forces a digit and a # shows one only when it is significant: 0.## turns 1.0 into 1, and
    // # turns 0 into nothing. Quoted text and a character after a backslash are copied literally;
    // the C++ literal spells that one backslash as two.
    const Case cases[] = {
        {"{0:00}", 5, "05"},
        {"{0:00}", -5, "-05"},
        {"{0:00}", 123, "123"},
        {"{0:00}", 4.5, "05"},
        {"{0:0.0}", 2.25, "2.3"},
        {"{0:0.00}", -0.001, "0.00"},
        {"{0:0.##}", 1.0, "1"},
        {"{0:0.##}", 1.256, "1.26"},
        {"{0:0.0#}", 1.5, "1.5"},
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:#,##0.0}", 999.99, "1,000.0"},
        {"{0:#.00}", 0.5, ".50"},
        {"{0:#}", 0, ""},
        {"{0:0%}", 0.25, "25%"},
        {"{0:'Lv.'0}", 3, "Lv.3"},
        {"{0:0\\x}", 3, "3x"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringFormat::Format(c.pattern, c.value), c.text) << c.pattern;
    EXPECT_EQ(StringFormat::Format("{0:00}:{1:00}:{2:00}", 1, 2, 5), "01:02:05");
}

TEST(StringFormatTest, PlaceholdersEscapesAndAlignment) {
    EXPECT_EQ(StringFormat::Format("{1}-{0}-{1}", 1, 2), "2-1-2");
    // Read from the left: {{ gives a brace, {0} gives 1, and }} gives the closing brace.
    EXPECT_EQ(StringFormat::Format("{{{0}}}", 1), "{1}");
    EXPECT_EQ(StringFormat::Format("{{}}"), "{}");
    EXPECT_EQ(StringFormat::Format("[{0,4}]", 7), "[   7]");
    // A positive width pads on the left and a negative one on the right. The specifier is applied
    // first, so 7.0 has three characters and gets one blank.
    EXPECT_EQ(StringFormat::Format("[{0,-4:F1}]", 7), "[7.0 ]");
    EXPECT_EQ(StringFormat::Format("no placeholders"), "no placeholders");
    EXPECT_EQ(StringFormat::Format("打点事件：{0} --- 打点参数：{1}", "a", "b"), "打点事件：a --- 打点参数：b");
}

TEST(StringFormatTest, BadPatternsGiveAnErrorTextInsteadOfThrowing) {
    // Run with the single argument 1.5, so {1} is out of range, and {0:D2} fails because D accepts
    // whole numbers only.
    const char* patterns[] = {
        "{0:Q}", "{0:Q1}", "{1}", "{0", "}", "a}b", "{x}", "{}", "{0,}", "{0:D2}", "{0:0;0}",
        "{0:0.0E+0}", "{0:0,}", "{0:'open}",
    };
    for (const char* pattern : patterns) {
        const std::string text = StringFormat::Format(pattern, 1.5);
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test.
        EXPECT_EQ(text.rfind("<format error: ", 0), 0u) << pattern << " gave " << text;

        const StringFormat::Arg arg(1.5);
        std::string out, error;
        EXPECT_FALSE(StringFormat::TryFormat(pattern, {&arg, 1}, out, error)) << pattern;
        EXPECT_FALSE(error.empty()) << pattern;
    }
    // The error names the offending specifier in quotes, so a bad pattern can be found from its
    // output.
    EXPECT_NE(StringFormat::Format("{0:Q}", 1).find("\"Q\""), std::string::npos);
}

}  // namespace
}  // namespace game
