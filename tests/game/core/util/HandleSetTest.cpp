#include "game/core/util/HandleSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

using game::HandleSet;

// Inserts and removals in random order against std::set: the removal that pulls later keys
// back into the hole is where an open table goes wrong, and a small index range forces long
// runs of colliding keys through every wrap of the table.
TEST(HandleSetTest, AgreesWithAnOrderedSetThroughRandomInsertsAndRemovals) {
    for (const uint32_t range : {40u, 3000u}) {
        SCOPED_TRACE(range);
        std::mt19937 rng(range);
        HandleSet set;
        std::set<uint64_t> want;
        for (int step = 0; step < 40000; ++step) {
            const uint64_t key = HandleSet::Key(rng() % range, 1 + rng() % 3);
            if (rng() % 3 == 0) {
                set.Erase(key);
                want.erase(key);
            } else {
                EXPECT_EQ(set.Insert(key), want.insert(key).second);
            }
            if (step % 1000 == 0)
                for (uint32_t i = 0; i < range; ++i)
                    for (uint32_t g = 1; g <= 3; ++g)
                        ASSERT_EQ(set.Contains(HandleSet::Key(i, g)), want.count(HandleSet::Key(i, g)) == 1) << i << "/" << g;
        }
        EXPECT_EQ(set.size(), want.size());
        set.Clear();
        EXPECT_EQ(set.size(), 0u);
        for (const uint64_t key : want) EXPECT_FALSE(set.Contains(key));
    }
}

TEST(HandleSetTest, TheEmptyHandleIsNeverAMember) {
    HandleSet set;
    EXPECT_FALSE(set.Insert(0));
    EXPECT_FALSE(set.Contains(0));
    set.Erase(0);
    EXPECT_EQ(set.size(), 0u);
}
