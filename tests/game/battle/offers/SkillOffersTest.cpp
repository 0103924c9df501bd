// The card dealer: which Skill rows a run may be offered (pick limits, prerequisites and their
// counts, progress), the two pools, the weighted draw, the guided offer with card 101 and the
// offer from both pools together.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/core/config/SkillManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/RandomUtil.h"
#include "tests/game/battle/stats/StatModelFixture.h"
#include "tests/support/EngineTest.h"

namespace {

using game::SkillBean;
using game::SkillManager;

/// Picks held as a plain list, as the battle block holds them.
class Picks : public game::SkillPickRecord {
public:
    // One entry per pick, duplicates included, so the count of a card is the number of its copies
    // here.
    std::vector<SkillBean> taken;
    int32_t GetSkillCountWithId(int32_t id) const override {
        // An id without a Skill row counts as picked once, not zero times. The default SkillKey 0,
        // which no row here uses as its ID, therefore gives 1.
        if (!SkillManager::Instance()->GetDataWithId(id)) return 1;
        int32_t n = 0;
        for (const SkillBean& b : taken) n += b.ID == id;
        return n;
    }
    const std::vector<SkillBean>& mAllChooseInfo() const override { return taken; }
    // Copies the row out of the loaded table, so the id must exist there or the null result is
    // dereferenced.
    void Take(int id) { taken.push_back(*SkillManager::Instance()->GetDataWithId(id)); }
};

// In these tests types 1 and 2 belong to the normal pool and 3 to the special one. Order is the
// draw weight, cards the pick limit, key and keyNum the prerequisite card and its count, and
// levels the progress a card waits for.
SkillBean Row(int id, int type, float order = 1, int cards = 5, int key = 0, int keyNum = 0, int levels = 0) {
    SkillBean b = stat_test::Skill(id);
    b.Type = type;
    b.Order = order;
    b.Cards = cards;
    b.SkillKey = key;
    b.KeyNum = keyNum;
    b.Levels = levels;
    return b;
}

std::set<int> SkillIds(const std::vector<const SkillBean*>& pool) {
    std::set<int> ids;
    for (const SkillBean* b : pool) ids.insert(b->ID);
    return ids;
}

class OffersTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes the random draws repeat from run to run.
        game::RandomUtil::Seed(5);
        UserInfoManager()->_data.mTotalLevelCount = 1;
    }
    static game::UserInfoManager* UserInfoManager() { return game::UserInfoManager::Instance(); }
    // Replaces the loaded Skill rows and hands over the address of picks. Later Take calls
    // therefore reach the dealer without another call here, once ResetCurrenData rebuilds the
    // pools.
    SkillManager* Dealer(const std::vector<SkillBean>& rows) {
        stat_test::Fill<SkillManager>(rows);
        SkillManager* s = SkillManager::Instance();
        s->SetPickRecord(&picks);
        return s;
    }
    Picks picks;
};

TEST_F(OffersTest, PoolsFollowLimitsPrerequisitesAndProgress) {
    // Cards 13, 14 and 15 all wait for card 12. A KeyNum of 0 still needs one pick, the same as 1,
    // so 13 is closed at first too. Card 20 waits for level count 10.
    SkillManager* s = Dealer({Row(1, 1, 1, 1), Row(2, 2), Row(3, 3), Row(12, 1), Row(13, 2, 1, 5, 12, 0),
                              Row(14, 2, 1, 5, 12, 1), Row(15, 3, 1, 5, 12, 3), Row(20, 1, 1, 5, 0, 0, 10)});
    s->ResetCurrenData();
    EXPECT_EQ(SkillIds(s->NormalPool()), (std::set<int>{1, 2, 12}));
    EXPECT_EQ(SkillIds(s->SpecialPool()), (std::set<int>{3}));

    picks.Take(1);   // its one card is used up
    picks.Take(12);  // opens 13 and 14; 15 needs three picks of 12
    s->ResetCurrenData();
    EXPECT_EQ(SkillIds(s->NormalPool()), (std::set<int>{2, 12, 13, 14}));
    EXPECT_EQ(SkillIds(s->SpecialPool()), (std::set<int>{3}));
    picks.Take(12);
    picks.Take(12);
    UserInfoManager()->_data.mTotalLevelCount = 10;
    s->ResetCurrenData();
    // Card 12 stays on offer after three picks because its limit is 5, while card 1 with a limit
    // of 1 is gone.
    EXPECT_EQ(SkillIds(s->NormalPool()), (std::set<int>{2, 12, 13, 14, 20}));
    EXPECT_EQ(SkillIds(s->SpecialPool()), (std::set<int>{3, 15}));

    picks.taken.clear();  // a new run
    s->ResetCurrenData();
    EXPECT_TRUE(SkillIds(s->NormalPool()).count(1));
}

TEST_F(OffersTest, WeightedDrawTakesTheFirstRunningSumAboveTheDrawAndTheFirstRowAtTheTotal) {
    SkillManager* s = Dealer({Row(1, 1, 1), Row(2, 1, 0), Row(3, 1, 3)});
    s->ResetCurrenData();
    std::vector<float> sums;
    const auto& pool = s->NormalPool();
    struct Case {
        float r;
        size_t row;
    };
    // Weights 1, 0 and 3 give running sums 1, 1 and 4. A draw of 0.99 is below the first sum and
    // takes row 0; 1.0 is not below either 1 and takes row 2; 4.0 is below none and falls back to
    // row 0.
    for (Case c : {Case{0, 0}, Case{0.99f, 0}, Case{1.0f, 2}, Case{3.99f, 2}, Case{4.0f, 0}}) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(SkillManager::RandomWith(pool, sums, c.r), c.row);
    }
    // Over many offers the weight-0 row never comes first.
    std::map<int, int> firsts;
    for (int i = 0; i < 400; ++i) firsts[s->RandomItemWhenUseDiamond()[0].ID]++;
    EXPECT_EQ(firsts[2], 0);
    // Weights 3 and 1 predict about 300 and 100 first places, so a factor of 2 leaves room for
    // chance.
    EXPECT_GT(firsts[3], 2 * firsts[1]);
}

TEST_F(OffersTest, OffersNeverRepeatACardAndTheGuidedOneEndsWithCard101) {
    SkillManager* s = Dealer({Row(1, 1), Row(2, 1), Row(3, 2), Row(4, 3), Row(5, 3), Row(101, 3, 8, 1)});
    for (int i = 0; i < 50; ++i) {
        for (bool all : {false, true}) {
            const auto& offer = s->GetRandomItems(all, false);
            ASSERT_EQ(offer.size(), 3u);
            std::set<int> ids;
            for (const SkillBean& b : offer) ids.insert(b.ID);
            EXPECT_EQ(ids.size(), 3u);
            EXPECT_LE(offer[0].Type, 2);
            EXPECT_LE(offer[1].Type, 2);
            // The first argument decides the third place: a special card when true, a normal one
            // when false.
            EXPECT_EQ(offer[2].Type > 2, all);
        }
        for (bool all : {false, true}) {
            const auto& guided = s->GetRandomItems(all, true);
            ASSERT_EQ(guided.size(), 3u);
            // The guided offer puts card 101 last even when the first argument is false, although
            // its type 3 belongs to the special pool.
            EXPECT_EQ(guided[2].ID, 101);
        }
        const auto& both = s->RandomItemWhenUseDiamond();
        ASSERT_EQ(both.size(), 3u);
        EXPECT_EQ((std::set<int>{both[0].ID, both[1].ID, both[2].ID}).size(), 3u);
    }
    // The returned reference shows the newest offer after any further call, so a caller that still
    // needs an older one must copy it first.
    EXPECT_EQ(&s->GetRandomItems(false, false), &s->RandomItemWhenUseDiamond()) << "one list object, refilled";
}

TEST_F(OffersTest, ADryPoolLendsFromTheOtherAndAnEmptyTableOffersLess) {
    SkillManager* s = Dealer({Row(1, 1), Row(4, 3), Row(5, 3)});
    const auto& offer = s->GetRandomItems(false, false);
    // The normal pool holds only card 1, so cards 4 and 5 must be lent by the special pool to make
    // three.
    EXPECT_EQ(offer.size(), 3u);
    Dealer({Row(1, 1)});
    // With one row in the whole table the offer shrinks to one card and does not repeat it.
    EXPECT_EQ(s->GetRandomItems(true, false).size(), 1u);
}

TEST_F(OffersTest, LevelRollMarksExactlyTwoOfFivePositions) {
    SkillManager* s = Dealer({Row(1, 1)});
    std::map<int, int> seen;
    for (int i = 0; i < 200; ++i) {
        s->RandomLevelSkill();
        int on = 0;
        for (int p = 0; p < 5; ++p)
            if (s->mLevelSkillInfo[static_cast<size_t>(p)]) {
                ++on;
                ++seen[p];
            }
        // Marks of the previous roll must be cleared each time, or the count would grow beyond 2.
        EXPECT_EQ(on, 2);
    }
    // Over 200 rolls each of the five positions has to be marked at least once, so none is left
    // out of the draw.
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
