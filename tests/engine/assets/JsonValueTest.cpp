/*
 * Checks how JSON values are read into typed targets: the fault reported for each value and what
 * the target holds afterwards. Whole numbers go through tables of cases and one templated helper
 * for three integer types, while fractions, flags and texts are read in sequence into one
 * variable, so that a failed read can be seen to leave the earlier value in place.
 */
#include "engine/assets/JsonValue.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace {

using engine::json_value::Fault;
using nlohmann::json;

// One row of a table; `value` is ignored when `fault` is not None, which is why failing rows just
// hold 0.
template <class I>
struct WholeCase {
    const char* text;
    Fault fault;
    I value;  // when read
};

template <class I>
void ExpectWhole(const WholeCase<I>& c) {
    SCOPED_TRACE(c.text);
    // No row expects 7, so a 7 afterwards means that the target was not written.
    I out = 7;
    EXPECT_EQ(engine::json_value::ReadWhole(json::parse(c.text), out), c.fault);
    EXPECT_EQ(out, c.fault == Fault::None ? c.value : I{7}) << "a failed read leaves the target alone";
}

// The edges of each type, written as integers and as the integral fractions exporters produce;
// 2^63 as a fraction is the one that a plain "<= max" comparison in double lets through.
TEST(JsonValueTest, WholeNumbersReadUpToTheEdgesOfTheirTypeAndNoFurther) {
    // A fraction counts as whole when nothing follows the point: 3.0 reads as 3, 3.5 is NotWhole.
    // The text "3" is WrongKind, so no conversion from text takes place.
    const WholeCase<int32_t> int32Cases[] = {
        {"2147483647", Fault::None, 2147483647},     {"-2147483648", Fault::None, INT32_MIN},
        {"2147483648", Fault::OutOfRange, 0},        {"-2147483649", Fault::OutOfRange, 0},
        {"2147483647.0", Fault::None, 2147483647},   {"2147483648.0", Fault::OutOfRange, 0},
        {"-2147483648.0", Fault::None, INT32_MIN},   {"3.0", Fault::None, 3},
        {"3.5", Fault::NotWhole, 0},                 {"-0.0", Fault::None, 0},
        {"\"3\"", Fault::WrongKind, 0},              {"true", Fault::WrongKind, 0},
        {"null", Fault::WrongKind, 0},               {"[3]", Fault::WrongKind, 0},
    };
    for (const auto& c : int32Cases) ExpectWhole(c);
    // INT64_MAX has no exact double and rounds up to 9223372036854775808, so that value must be
    // refused although it equals the rounded limit. INT64_MIN is a power of two and converts
    // exactly.
    const WholeCase<int64_t> int64Cases[] = {
        {"9223372036854775807", Fault::None, INT64_MAX},
        {"9223372036854775808", Fault::OutOfRange, 0},
        {"9223372036854775808.0", Fault::OutOfRange, 0},
        {"-9223372036854775808.0", Fault::None, INT64_MIN},
        {"1e300", Fault::OutOfRange, 0},
    };
    for (const auto& c : int64Cases) ExpectWhole(c);
    // Cast without a check, 256 would wrap to 0 and -1 to 255.
    const WholeCase<uint8_t> byteCases[] = {
        {"255", Fault::None, 255}, {"256", Fault::OutOfRange, 0}, {"-1", Fault::OutOfRange, 0}, {"-1.0", Fault::OutOfRange, 0},
    };
    for (const auto& c : byteCases) ExpectWhole(c);
}

TEST(JsonValueTest, FractionsFlagsAndTextsKeepTheirFormsApart) {
    float f = 1;
    EXPECT_EQ(engine::json_value::ReadFraction(json::parse("0.25"), f), Fault::None);
    EXPECT_EQ(f, 0.25f);
    // The largest float is about 3.4e38. Neither this failure nor the next may disturb the 0.25
    // already read.
    EXPECT_EQ(engine::json_value::ReadFraction(json::parse("1e39"), f), Fault::OutOfRange) << "beyond a float";
    EXPECT_EQ(engine::json_value::ReadFraction(json::parse("\"1\""), f), Fault::WrongKind);
    EXPECT_EQ(f, 0.25f);

    using engine::json_value::FlagForm;
    bool b = false;
    EXPECT_EQ(engine::json_value::ReadFlag(json::parse("1"), b, FlagForm::ZeroOrOne), Fault::None);
    EXPECT_TRUE(b);
    // Had this 0 been accepted, `b` would turn false; the last check on `b` covers this read and
    // the next.
    EXPECT_EQ(engine::json_value::ReadFlag(json::parse("0"), b, FlagForm::Strict), Fault::WrongKind);
    EXPECT_EQ(engine::json_value::ReadFlag(json::parse("2"), b, FlagForm::ZeroOrOne), Fault::WrongKind);
    EXPECT_TRUE(b);

    using engine::json_value::TextForm;
    std::string s;
    EXPECT_EQ(engine::json_value::ReadText(json::parse("101"), s, TextForm::NumbersToo), Fault::None);
    EXPECT_EQ(s, "101");
    // The same number that NumbersToo turned into text is refused here, so the form alone decides.
    EXPECT_EQ(engine::json_value::ReadText(json::parse("101"), s, TextForm::Strict), Fault::WrongKind);
    EXPECT_EQ(engine::json_value::ReadText(nlohmann::ordered_json("x"), s, TextForm::Strict), Fault::None)
        << "ordered documents read the same";
    EXPECT_EQ(s, "x");
}

}  // namespace
