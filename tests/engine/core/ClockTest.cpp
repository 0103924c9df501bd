/*
 * Checks ISO 8601 parsing and printing of local date-times, and day numbers that follow the local
 * calendar. A virtual clock then drives a calendar clock past midnight, with no real waiting.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

TEST(ClockTest, Iso8601RoundTripsWithOffsetsAndRejectsJunk) {
    struct Case {
        const char* text;
        // In minutes, and used only when the text has no offset: 60 prints as +01:00, while a
        // trailing Z overrides it.
        int defaultOffset;
        const char* expected;  // nullptr: rejected
    };
    // The fraction is kept to microseconds and printed with seven digits, so .1234567 rounds to
    // .1234570. A date alone means midnight, and an offset without its colon is refused.
    const Case cases[] = {
        {"2026-12-23T08:40:00", 60, "2026-12-23T08:40:00.0000000+01:00"},
        {"2026-12-23T08:40:00Z", 60, "2026-12-23T08:40:00.0000000+00:00"},
        {"2026-12-23T23:59:59.1234567-05:30", 0, "2026-12-23T23:59:59.1234570-05:30"},
        {"2024-02-29", 0, "2024-02-29T00:00:00.0000000+00:00"},
        {"2026-13-01T00:00:00", 0, nullptr},
        {"yesterday", 0, nullptr},
        {"2026-12-23T08:40:00+0100", 0, nullptr},
    };
    for (const Case& c : cases) {
        engine::LocalDateTime t;
        bool ok = engine::LocalDateTime::TryParseIso8601(c.text, t, c.defaultOffset);
        if (!c.expected) {
            EXPECT_FALSE(ok) << c.text;
            continue;
        }
        ASSERT_TRUE(ok) << c.text;
        EXPECT_EQ(t.ToIso8601(), c.expected) << c.text;
    }
}

TEST(ClockTest, LocalDayChangesAtLocalMidnightNotUtc) {
    engine::LocalDateTime before, after;
    ASSERT_TRUE(engine::LocalDateTime::TryParseIso8601("2026-12-23T23:59:00+09:00", before, 0));
    ASSERT_TRUE(engine::LocalDateTime::TryParseIso8601("2026-12-24T00:01:00+09:00", after, 0));
    // In UTC the two times are 14:59 and 15:01 on the same day, so a day number taken from UTC
    // would not change.
    EXPECT_EQ(after.localDayNumber(), before.localDayNumber() + 1);
    EXPECT_EQ(before.fields().dayOfWeek, 3);  // a Wednesday

    engine::VirtualClock mono;
    engine::OffsetCalendarClock cal(before, mono);
    // 23:59 plus 120 s is 00:01 the next day, the same local day as the second time.
    mono.Advance(120);
    EXPECT_EQ(cal.Now().localDayNumber(), after.localDayNumber());
}
