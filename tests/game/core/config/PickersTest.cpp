/*
 * Checks the weighted and random draws over monster groups, chests and cards, and the lookups by
 * id. Fixed rolls pin the exact boundaries of the weight arithmetic, and repeated random draws
 * then confirm that the public draw follows it. Most managers are local objects filled from inline
 * text, so tests do not share tables; what they do share is the random generator and
 * MonsterGroupManager::currentLevelSource, which the fixture seeds or clears.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/core/config/CardsManager.h"
#include "game/core/config/ChestManager.h"
#include "game/core/config/MonsterGroupManager.h"
#include "game/core/config/MonsterManager.h"
#include "game/core/config/SkillManager.h"
#include "game/core/util/RandomUtil.h"
#include "tests/game/core/config/ConfigTestSupport.h"

using game::RandomUtil;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class PickersTest : public testing::Test {
protected:
    // A fixed seed makes the counts and orders below the same in each run.
    void SetUp() override { RandomUtil::Seed(20240601); }
    // Both are static state that would outlive the test, including a level source set by one of
    // the tests.
    void TearDown() override {
        RandomUtil::Reset();
        game::MonsterGroupManager::currentLevelSource = nullptr;
    }
};

// --- Monster groups ---------------------------------------------------------------------------

const char* const kGroups = R"([
  {"id": 1, "MonsterID": "11, 12, 13", "Weight": "1,0,3"},
  {"id": 2, "MonsterID": "21,22", "Weight": "0,0"},
  {"id": 3, "MonsterID": "31", "Weight": "7"},
  {"id": 4, "MonsterID": "", "Weight": ""}
])";

TEST_F(PickersTest, MonsterGroupRollLandsOnTheFirstRunningTotalAboveIt) {
    game::MonsterGroupManager groups;
    config_test::Fill(groups, kGroups);
    ASSERT_TRUE(groups.GetLoadErrors().empty()) << groups.GetLoadErrors().front();

    struct Case {
        int group, roll;
        const char* id;
    };
    // The weights 1,0,3 of group 1 give running totals 1, 1 and 4. Roll 0 is below 1 and takes
    // "11"; roll 1 is not below 1, passes over "12", whose total is also 1, and lands on "13".
    // Group numbers count from 1.
    const Case cases[] = {
        {1, 0, "11"}, {1, 1, "13"}, {1, 2, "13"}, {1, 3, "13"},
        {1, 4, "11"},  // past the total: the first id
        {2, 0, "21"},  // total 0: the first id
        {3, 0, "31"}, {3, 6, "31"},
        {4, 0, ""},    // no ids at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " roll " << c.roll);
        EXPECT_EQ(groups.GetMonsterIdWithGroupAndRoll(c.group, c.roll), c.id);
    }
    EXPECT_EQ(groups.GetGroupTotalWeight(1), 4);
    EXPECT_EQ(groups.GetGroupTotalWeight(2), 0);
}

TEST_F(PickersTest, RandomMonsterDrawFollowsTheWeights) {
    game::MonsterGroupManager groups;
    config_test::Fill(groups, kGroups);

    std::map<std::string, int> seen;
    // Weight 1 out of 4 gives "11" an expected 1000 of 4000 draws, so the limits 700 and 1300
    // leave wide room for chance. The later check that "11" and "13" add up to 4000 rules out an
    // empty id.
    for (int i = 0; i < 4000; ++i) ++seen[groups.GetRandomMonsterIdWithGroup(1)];
    EXPECT_EQ(seen.count("12"), 0u) << "a weight of 0 is never drawn";
    EXPECT_GT(seen["11"], 700);
    EXPECT_LT(seen["11"], 1300);
    EXPECT_EQ(seen["11"] + seen["13"], 4000);

    for (int i = 0; i < 50; ++i) EXPECT_EQ(groups.GetRandomMonsterIdWithGroup(2), "21");
}

TEST_F(PickersTest, CurrentMonsterDrawUsesTheGroupOfTheLevelBeingPlayed) {
    game::MonsterGroupManager groups;
    config_test::Fill(groups, kGroups);
    config_test::ErrorLog log;

    // With no level source set, the draw returns an empty id and logs one error instead of
    // crashing.
    EXPECT_EQ(groups.GetRandomMonsterIdBuyCurrent(), "");
    EXPECT_THAT(log.lines, ElementsAre(HasSubstr("no level is being played")));

    // The level is static because the source hands out a pointer that must stay valid after the
    // lambda returns.
    game::MonsterGroupManager::currentLevelSource = [] {
        static game::LevelBean level;
        level.Group = 3;
        return static_cast<const game::LevelBean*>(&level);
    };
    EXPECT_EQ(groups.GetRandomMonsterIdBuyCurrent(), "31");

    // Drops the "no level" line, so the match below sees only the message for group 9.
    log.lines.clear();
    EXPECT_EQ(groups.GetRandomMonsterIdWithGroup(9), "");
    EXPECT_THAT(log.lines, ElementsAre("MonsterGroup.txt: no monster group 9 (the table has 4 rows)"));
}

TEST_F(PickersTest, BrokenWeightListsAreReportedAndOnlyWholePairsAreDrawn) {
    config_test::ErrorLog log;
    game::MonsterGroupManager groups;
    config_test::Fill(groups, R"([
      {"MonsterID": "1,2,3", "Weight": "2,x,2"},
      {"MonsterID": "1,2,3", "Weight": "0,5"},
      {"MonsterID": "1,2", "Weight": "1,-4"}
    ])");
    EXPECT_THAT(groups.GetLoadErrors(),
                ElementsAre(R"(MonsterGroup.txt row 0, column "Weight": every weight must be a whole number, got "2,x,2" (the others count as 0))",
                            R"(MonsterGroup.txt row 1, column "Weight": 2 weights for 3 monster ids (only the pairs are drawn))",
                            R"(MonsterGroup.txt row 2, column "Weight": weight 1 is negative (counts as 0))"));
    // The unreadable weight counts as 0, so 2,x,2 has running totals 2, 2 and 4, and roll 2
    // reaches id "3".
    EXPECT_EQ(groups.GetMonsterIdWithGroupAndRoll(1, 2), "3");
    // Weights "0,5" cover only the first two ids: "1" has weight 0 and "3" has no weight, which
    // leaves "2".
    for (int i = 0; i < 200; ++i) EXPECT_EQ(groups.GetRandomMonsterIdWithGroup(2), "2");
    // Weights 1,-4 are used as 1,0. Adding the negative number in would make the total -3 and
    // spoil the draw.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(groups.GetRandomMonsterIdWithGroup(3), "1");
}

// --- Chests -------------------------------------------------------------------------------------

const char* const kChests = R"([
  {"id": 1, "type": 1, "weight": 2},
  {"id": 2, "type": 1, "weight": 0},
  {"id": 3, "type": 2, "weight": 5},
  {"id": 4, "type": 1, "weight": 3},
  {"id": 5, "type": 3, "weight": 0},
  {"id": 6, "type": 3, "weight": 0}
])";

TEST_F(PickersTest, ChestRollPicksWithinTheKindOnly) {
    game::ChestManager chests;
    config_test::Fill(chests, kChests);

    struct Case {
        int type;
        float roll;
        int id;
    };
    // Kind 1 has weights 2, 0 and 3 on ids 1, 2 and 4, with running totals 2, 2 and 5. Roll 1.99
    // stays on id 1, while 2.0 is not below 2 and moves on to id 4. Rows of other kinds in between
    // add nothing to these totals.
    const Case cases[] = {
        {1, 0.0f, 1}, {1, 1.99f, 1}, {1, 2.0f, 4}, {1, 4.99f, 4},
        {1, 5.0f, 1},  // the roll may land on the grand total: the first row of the kind
        {2, 0.0f, 3}, {2, 5.0f, 3},
        {3, 0.0f, 5},  // all weights 0: the first row of the kind, not of the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " roll " << c.roll);
        const game::ChestBean* row = chests.GetChestInfoWithTypeAndRoll(c.type, c.roll);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, c.id);
    }
    EXPECT_EQ(chests.GetChestInfoWithTypeAndRoll(7, 0.0f), nullptr);
}

TEST_F(PickersTest, RandomChestDrawNeverPicksAWeightlessRowAndNothingForAnUnknownKind) {
    game::ChestManager chests;
    config_test::Fill(chests, kChests);

    std::map<int, int> seen;
    // The result can be dereferenced because kind 1 has rows; an unknown kind gives null, as
    // checked at the end.
    for (int i = 0; i < 2000; ++i) ++seen[chests.GetRandomChestInfoWithType(1)->id];
    EXPECT_EQ(seen.count(2), 0u);
    EXPECT_GT(seen[1], 0);
    // Weights 3 and 2 predict about 1200 draws against 800.
    EXPECT_GT(seen[4], seen[1]);

    for (int i = 0; i < 50; ++i) EXPECT_EQ(chests.GetRandomChestInfoWithType(2)->id, 3);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(chests.GetRandomChestInfoWithType(3)->id, 5);
    EXPECT_EQ(chests.GetRandomChestInfoWithType(9), nullptr);
}

// --- Cards --------------------------------------------------------------------------------------

const char* const kCards = R"([
  {"ID": 1, "Card_type": 1}, {"ID": 2, "Card_type": 2}, {"ID": 3, "Card_type": 1},
  {"ID": 4, "Card_type": 1}, {"ID": 5, "Card_type": 3}, {"ID": 6, "Card_type": 1}
])";

// Copies the ids out, since the list returned by a draw is overwritten by the next draw.
std::vector<int> CardIds(const std::vector<const game::CardsBean*>& cards) {
    std::vector<int> ids;
    for (const auto* card : cards) ids.push_back(card->ID);
    return ids;
}

TEST_F(PickersTest, CardDrawGivesDistinctCardsOfTheTypeInRandomOrder) {
    game::CardsManager cards;
    config_test::Fill(cards, kCards);

    EXPECT_TRUE(cards.GetRandomItemsWithType(1, 0).empty());
    EXPECT_TRUE(cards.GetRandomItemsWithType(1, -3).empty());

    std::set<std::vector<int>> orders;
    // The order is recorded before sorting; sorting then shows that all four cards of type 1 came
    // up exactly once. Four cards have 24 possible orders, so seeing more than 5 of them in 60
    // draws is a modest demand.
    for (int i = 0; i < 60; ++i) {
        std::vector<int> ids = CardIds(cards.GetRandomItemsWithType(1, 4));
        orders.insert(ids);
        std::sort(ids.begin(), ids.end());
        ASSERT_EQ(ids, (std::vector<int>{1, 3, 4, 6}));
    }
    EXPECT_GT(orders.size(), 5u) << "the order should vary from draw to draw";

    for (int i = 0; i < 60; ++i) {
        const std::vector<int> ids = CardIds(cards.GetRandomItemsWithType(1, 2));
        ASSERT_EQ(ids.size(), 2u);
        EXPECT_NE(ids[0], ids[1]);
        for (int id : ids) EXPECT_THAT((std::vector<int>{1, 3, 4, 6}), testing::Contains(id));
    }
    EXPECT_THAT(CardIds(cards.GetRandomItemsWithType(3, 1)), ElementsAre(5));
}

// A caller that needs a result beyond the next draw must copy it: first and second are references
// to the same vector, so first shows card 5 after the second call.
TEST_F(PickersTest, CardDrawRefillsOneListOwnedByTheManager) {
    game::CardsManager cards;
    config_test::Fill(cards, kCards);

    const auto& first = cards.GetRandomItemsWithType(1, 4);
    const auto* storage = first.data();
    const auto& second = cards.GetRandomItemsWithType(3, 1);
    EXPECT_EQ(&first, &second);
    EXPECT_THAT(CardIds(first), ElementsAre(5)) << "the previous result is replaced, not kept";
    // The draw of 4 has already grown the vector, and a smaller result fits in that capacity, so
    // the data pointer stays the same.
    EXPECT_EQ(cards.GetRandomItemsWithType(1, 3).data(), storage) << "a warm draw reuses its storage";
    EXPECT_TRUE(cards.GetRandomItemsWithType(1, 0).empty());
}

TEST_F(PickersTest, AskingForMoreCardsThanTheTypeHasGivesAllOfThemAndSaysSo) {
    game::CardsManager cards;
    config_test::Fill(cards, kCards);
    config_test::ErrorLog log;

    // Type 1 has only 4 cards, so asking for 6 returns those 4 without repeats and logs the
    // shortfall; an unknown type gives an empty list and a line of the same form.
    std::vector<int> ids = CardIds(cards.GetRandomItemsWithType(1, 6));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 4, 6}));
    EXPECT_TRUE(cards.GetRandomItemsWithType(8, 2).empty());
    EXPECT_THAT(log.lines, ElementsAre("Cards.txt: 6 cards of type 1 asked for, the table has 4",
                                       "Cards.txt: 2 cards of type 8 asked for, the table has 0"));
}

// --- Lookups by value ---------------------------------------------------------------------------

TEST_F(PickersTest, LookupsByIdTakeTheFirstMatchAndFallBackAsTheGameExpects) {
    // The managers differ on an unknown id: monsters fall back to the first row, so the caller has
    // a row to read, while skills return null, which the caller must check. Duplicate ids are
    // allowed in both, and the earlier row wins.
    game::MonsterManager monsters;
    config_test::Fill(monsters, R"([{"id": 5, "Name": "a"}, {"id": 7, "Name": "b"}, {"id": 7, "Name": "c"}])");
    EXPECT_EQ(monsters.GetItemWithId(7).Name, "b");
    EXPECT_EQ(monsters.GetItemWithId(99).Name, "a") << "an unknown monster is the first one";

    game::MonsterManager empty;
    config_test::Fill(empty, "[]");
    config_test::ErrorLog log;
    // With no first row to fall back on, the result is a bean with id 0, and the failure is logged
    // once.
    EXPECT_EQ(empty.GetItemWithId(7).id, 0);
    EXPECT_EQ(log.lines.size(), 1u);

    game::SkillManager skills;
    config_test::Fill(skills, R"([{"ID": 3, "Name": "x"}, {"ID": 101, "Name": "guide"}, {"ID": 101, "Name": "y"}])");
    ASSERT_NE(skills.GetDataWithId(101), nullptr);
    EXPECT_EQ(skills.GetDataWithId(101)->Name, "guide");
    EXPECT_EQ(skills.GetDataWithId(4), nullptr);
}

}  // namespace
