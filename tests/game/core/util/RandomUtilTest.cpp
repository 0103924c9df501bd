/*
 * Checks random draws against their bounds and the seeding rules behind them. Whole-number ranges
 * exclude the upper end, while fractional ranges may touch both ends. The generator and its
 * isSetSeed flag are static, and seeding may read a replaceable clock, so the fixture puts both
 * back to a known state around a test. Seeds are verified by comparing the generator's first
 * output with that of a fresh std::mt19937 given the expected seed.
 */
#include "game/core/util/RandomUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <set>
#include <vector>

#include "game/core/util/LocalClock.h"

namespace game {
namespace {

class RandomUtilTest : public ::testing::Test {
protected:
    void SetUp() override { RandomUtil::Reset(); }
    void TearDown() override {
        RandomUtil::Reset();
        // Sources installed by the tests capture their locals by reference, so none may stay
        // installed once the test body has ended.
        LocalClock::SetSource(nullptr);
    }

    // The date is fixed because the cases vary just the time of day and the offset. The offset is
    // in minutes: -330 is UTC-5:30 and 345 is UTC+5:45.
    static LocalDateTime At(int hour, int minute, int second, int offsetMinutes) {
        return LocalDateTime::FromLocal(2026, 12, 23, hour, minute, second, std::chrono::minutes(offsetMinutes));
    }
};

TEST_F(RandomUtilTest, WholeNumbersStayBelowMax) {
    EXPECT_EQ(RandomUtil::RandomFromRange(0, 0), 0);
    EXPECT_EQ(RandomUtil::RandomFromRange(5, 5), 5);
    // A reversed whole-number range collapses to its first argument, unlike the reversed
    // fractional range further down, which still spans the two values.
    EXPECT_EQ(RandomUtil::RandomFromRange(5, 3), 5);

    // Set equality proves two things at once: 2 is never drawn, and the four values below it can
    // all be reached. With 2000 draws the chance of missing one of four even values is negligible.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int r = RandomUtil::RandomFromRange(-2, 2);
        ASSERT_GE(r, -2);
        ASSERT_LT(r, 2);
        seen.insert(r);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));

    // The widest span must not overflow into one half of the range.
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // INT_MAX - INT_MIN is 2^32 - 1, which does not fit in an int, so the width has to be
        // computed in a wider or unsigned type.
        const int r = RandomUtil::RandomFromRange(INT_MIN, INT_MAX);
        ASSERT_NE(r, INT_MAX);
        (r < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(RandomUtilTest, FractionsStayWithinBothEnds) {
    EXPECT_EQ(RandomUtil::RandomFromRange(1.5f, 1.5f), 1.5f);
    for (int i = 0; i < 2000; ++i) {
        const float r = RandomUtil::RandomFromRange(-1.0f, 3.0f);
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 3.0f);
        const float reversed = RandomUtil::RandomFromRange(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
}

TEST_F(RandomUtilTest, FixedSeedRepeatsTheRun) {
    // Mixes both overloads so that the repeat covers whole and fractional draws in one sequence.
    // Whole numbers below 1000 are exact as float, so comparing the vectors with == is sound.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(static_cast<float>(RandomUtil::RandomFromRange(0, 1000)));
            values.push_back(RandomUtil::RandomFromRange(0.0f, 1.0f));
        }
        return values;
    };
    RandomUtil::Seed(42);
    const auto first = draw();
    RandomUtil::Seed(42);
    EXPECT_EQ(draw(), first);
    RandomUtil::Seed(43);
    EXPECT_NE(draw(), first);
}

TEST_F(RandomUtilTest, SetSeedUsesTheSecondsOfTheLocalClock) {
    struct Case { LocalDateTime now; uint32_t second; };
    const Case cases[] = {
        {At(5, 7, 17, 0), 17},
        {At(23, 59, 42, -330), 42},
        {At(0, 0, 0, 345) + LocalDateTime::Ticks(9'999'999), 0},  // fractions are dropped
    };
    // Reset is not called between cases, so SetSeed has to reseed although isSetSeed is already
    // true from the case before.
    for (const Case& c : cases) {
        LocalClock::SetSource([&] { return c.now; });
        RandomUtil::SetSeed();
        EXPECT_TRUE(RandomUtil::isSetSeed);
        // Matching the first output also shows that SetSeed itself consumes no draws.
        EXPECT_EQ(RandomUtil::Generator()(), std::mt19937(c.second)()) << c.now.ToIso8601();
    }
}

TEST_F(RandomUtilTest, SetSeedKeepsAFixedSeed) {
    // The clock offers 17 and the fixed seed is 5, so the comparison below tells which of the two
    // won.
    LocalClock::SetSource([] { return At(0, 0, 17, 0); });
    RandomUtil::Seed(5);
    RandomUtil::SetSeed();
    EXPECT_TRUE(RandomUtil::isSetSeed);
    EXPECT_EQ(RandomUtil::Generator()(), std::mt19937(5)());
}

TEST_F(RandomUtilTest, RandomItemSeedsOnceThenDraws) {
    // Counts seedings: one clock read over all the calls below means that the first call seeded
    // and the later ones did not.
    int clockReads = 0;
    LocalClock::SetSource([&] {
        ++clockReads;
        return At(0, 0, 30, 0);
    });

    std::vector<int>* absent = nullptr;
    EXPECT_EQ(RandomUtil::GetRandomItemFromList(absent), nullptr);
    EXPECT_TRUE(RandomUtil::isSetSeed);  // seeded even though there was nothing to draw
    std::vector<int> empty;
    EXPECT_EQ(RandomUtil::GetRandomItemFromList(empty), nullptr);

    std::vector<int> items{10, 20, 30};
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        int* item = RandomUtil::GetRandomItemFromList(items);
        ASSERT_NE(item, nullptr);
        // The result points into the vector's own storage, not at a copy, so it becomes invalid
        // when the vector reallocates.
        ASSERT_GE(item, items.data());
        ASSERT_LT(item, items.data() + items.size());
        seen.insert(*item);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(clockReads, 1);

    const std::vector<int> one{7};
    const int* only = RandomUtil::GetRandomItemFromList(one);
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(*only, 7);
}

}  // namespace
}  // namespace game
