/*
 * Checks how LocalDateTime writes and reads ISO 8601 text and how it compares calendar dates. Each
 * test walks a table of stamps, given as a local clock reading plus an offset from UTC in minutes,
 * with any fraction added as ticks of 100 ns, ten million to the second.
 */
#include "game/core/util/LocalDateTime.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using std::chrono::minutes;

// Trailing zeros of the fraction are dropped but leading ones kept: 5,000,000 ticks give .5, a
// single tick gives .0000001, and a whole second has no point at all. An offset of -330 minutes is
// written -05:30.
TEST(SaveDateTimeTest, WritesLocalTimeWithOffsetAndOnlyTheFractionThereIs) {
    const struct {
        LocalDateTime stamp;
        const char* text;
    } cases[] = {
        {LocalDateTime::FromLocal(2026, 12, 23, 8, 40, 0, minutes{120}), "2026-12-23T08:40:00+02:00"},
        {LocalDateTime::FromLocal(2026, 1, 2, 3, 4, 5, minutes{-330}), "2026-01-02T03:04:05-05:30"},
        {LocalDateTime::FromLocal(2026, 1, 2, 0, 0, 0, minutes{0}) + LocalDateTime::Ticks{5'000'000},
         "2026-01-02T00:00:00.5+00:00"},
        {LocalDateTime::FromLocal(2026, 1, 2, 0, 0, 0, minutes{60}) + LocalDateTime::Ticks{1'234'567},
         "2026-01-02T00:00:00.1234567+01:00"},
        {LocalDateTime::FromLocal(2026, 1, 2, 0, 0, 0, minutes{60}) + LocalDateTime::Ticks{1},
         "2026-01-02T00:00:00.0000001+01:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.stamp.ToIso8601(), c.text);
}

TEST(SaveDateTimeTest, ReadsTheForms) {
    // Applies only to text without an offset; text that names one, Z included, keeps its own.
    const minutes localOffset{120};
    const struct {
        const char* text;
        LocalDateTime expected;
    } cases[] = {
        {"2026-12-23T08:40:00+02:00", LocalDateTime::FromLocal(2026, 12, 23, 8, 40, 0, minutes{120})},
        {"2026-12-23T08:40:00-03:30", LocalDateTime::FromLocal(2026, 12, 23, 8, 40, 0, minutes{-210})},
        {"2026-12-23T08:40:00Z", LocalDateTime::FromLocal(2026, 12, 23, 8, 40, 0, minutes{0})},
        // No offset: a reading of the local clock.
        {"2026-12-23T08:40:00", LocalDateTime::FromLocal(2026, 12, 23, 8, 40, 0, localOffset)},
        // Digits past the seventh are finer than the stamp keeps.
        {"2026-12-23T08:40:00.123456789+02:00",
         LocalDateTime::FromLocal(2026, 12, 23, 8, 40, 0, minutes{120}) + LocalDateTime::Ticks{1'234'567}},
        {"2024-02-29T23:59:59.5+00:00",
         LocalDateTime::FromLocal(2024, 2, 29, 23, 59, 59, minutes{0}) + LocalDateTime::Ticks{5'000'000}},
    };
    // Parsing returns an optional, so a refused text compares unequal and fails here without being
    // dereferenced. The nine-digit fraction is cut, not rounded: .123456789 becomes 1,234,567
    // ticks, where rounding would give 1,234,568.
    for (const auto& c : cases) EXPECT_EQ(LocalDateTime::ParseIso8601(c.text, localOffset), c.expected) << c.text;
}

TEST(SaveDateTimeTest, RefusesTextThatIsNoStamp) {
    // Parsing is strict about shape and range: a space in place of T, 29 February in a common
    // year, hour 24, minute 60, a point with no digits, a one-digit offset hour and a trailing
    // character are each refused.
    for (const char* text : {"", "yesterday", "2026-12-23", "2026-12-23 08:40:00", "2026-02-29T00:00:00Z",
                             "2026-12-23T24:00:00Z", "2026-12-23T08:60:00Z", "2026-12-23T08:40:00.Z",
                             "2026-12-23T08:40:00+2:00", "2026-12-23T08:40:00+02:00x", "2026-13-01T00:00:00Z"})
        EXPECT_EQ(LocalDateTime::ParseIso8601(text, minutes{0}), std::nullopt) << text;
}

TEST(SaveDateTimeTest, SameLocalDateIsJudgedOnTodaysClock) {
    const LocalDateTime today = LocalDateTime::FromLocal(2026, 12, 23, 10, 0, 0, minutes{0});
    const struct {
        LocalDateTime stamp;
        bool same;
    } cases[] = {
        {LocalDateTime::FromLocal(2026, 12, 23, 0, 0, 0, minutes{0}), true},
        {LocalDateTime::FromLocal(2026, 12, 22, 23, 59, 59, minutes{0}), false},
        {LocalDateTime::FromLocal(2026, 12, 24, 0, 0, 0, minutes{0}), false},
        // 22 Dec 23:30 at -05:00 is 23 Dec 04:30 here.
        {LocalDateTime::FromLocal(2026, 12, 22, 23, 30, 0, minutes{-300}), true},
        // 23 Dec 01:00 at +03:00 is 22 Dec 22:00 here.
        {LocalDateTime::FromLocal(2026, 12, 23, 1, 0, 0, minutes{180}), false},
    };
    // The stamp is first moved to the offset of `today`, and only then are the dates compared, so
    // the date written in the stamp does not decide. Midnight belongs to the day it starts.
    for (const auto& c : cases) EXPECT_EQ(c.stamp.IsSameLocalDate(today), c.same) << c.stamp.ToIso8601();
}

}  // namespace
}  // namespace game
