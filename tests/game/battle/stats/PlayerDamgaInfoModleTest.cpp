/*
 * Checks how the battle stat block is built for a run, grown by picks, restarted and cleared.
 * InitDataInfo copies the base stats from the profile, adds the rows of the owned heroes and of
 * the hero in use, and stores the product that BaseATK returns. UpdateInfo then adds one Skill
 * row, counts it, raises OnChooseEnd and refreshes that product. The tables hold small numbers, so
 * each expected value can be worked out by hand from a base of ATK 10, HP 20 and BTD 1.
 */
#include "game/battle/stats/PlayerDamgaInfoModle.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/stats/StatFields.h"
#include "game/core/flow/GameEvent.h"
#include "tests/game/battle/stats/StatModelFixture.h"

namespace {

using game::HeroInfoModel;
using game::PlayerDamgaInfoModle;
using game::SkillBean;
using stat_test::HeroRows;
using stat_test::HeroSkill;
using stat_test::Skill;

// The stats have different types, so each table entry holds a variant of member pointers and
// std::visit picks the typed one. The comparison is exact, because both blocks should come from
// the same steps. BaseATK is not in the table and has to be compared apart.
void ExpectSameStats(const PlayerDamgaInfoModle& got, const PlayerDamgaInfoModle& want) {
    for (const auto& f : game::StatFields::Battle())
        std::visit([&](auto member) { EXPECT_EQ(got.*member, want.*member) << f.code; }, f.member);
}

// Two heroes of two levels each. Hero 1: passive rows 1-2, skill rows 3-4; hero 2 (rows 3-4 of
// the Hero table): passive rows 5-6, skill rows 7-8.
class BattleBlockTest : public stat_test::StatModelTest {
protected:
    void SetUp() override {
        StatModelTest::SetUp();
        std::vector<game::HeroBean> heroes = HeroRows(1, 1, 2, 1, 3);
        for (const auto& r : HeroRows(2, 3, 2, 5, 7)) heroes.push_back(r);
        stat_test::Fill<game::HeroManager>(heroes);

        // The vector counts from 0 and the ids from 1, so rows[2] is HeroSkill row 3, the skill
        // row of hero 1 at level 1.
        std::vector<game::HeroSkillBean> rows;
        for (int id = 1; id <= 8; ++id) rows.push_back(HeroSkill(id));
        rows[0].ATK = 2;
        rows[1].ATK = 4;
        rows[2].ATK = 3;
        // Flags and the fractional Mana column of a hero row never reach the block.
        rows[2].SW = rows[2].OKL = rows[2].FDR = true;
        rows[2].Mana = 50;
        rows[2].MSP = 0.02f;
        rows[3].ATK = 6;
        // STR is a share of health: STR 0.2 with HP 5 turns a base of 20 into (20 + 5) * 1.2 = 30.
        rows[4].STR = 0.2f;
        rows[4].HP = 5;
        rows[5].STR = 0.5f;
        rows[5].HP = 10;
        rows[6].BTD = 0.5f;
        rows[7].BTD = 1.0f;
        stat_test::Fill<game::HeroSkillManager>(rows);

        std::vector<SkillBean> skills = {Skill(11), Skill(12), Skill(13)};
        skills[0].ATK = 2;
        skills[0].MST = 1;
        skills[0].BMN = 2;
        skills[0].BHN = 1;
        skills[0].Mana = 30;
        skills[0].MSP = 0.01f;
        skills[0].STR = 0.5f;
        skills[0].HP = 4;
        skills[1].SW = true;
        skills[1].BTD = 0.5f;
        // Stated as off, so that picking this row after row 12 shows whether an off flag can undo
        // an on one.
        skills[2].SW = false;
        skills[2].ATR = 0.5f;
        stat_test::Fill<game::SkillManager>(skills);
    }
    void TearDown() override {
        // The event outlives the test, and a listener here captures locals and the fixture by
        // reference, so it has to go before another test raises the event.
        game::GameEvent::OnChooseEnd.Clear();
        StatModelTest::TearDown();
    }

    const SkillBean& Row(int id) { return *game::SkillManager::Instance()->GetDataWithId(id); }

    PlayerDamgaInfoModle block;
};

TEST_F(BattleBlockTest, RunStartsFromTheBaseBlockAndTheHeroesHeld) {
    const struct {
        const char* what;
        std::vector<HeroInfoModel> heroes;
        // An index into mHeroInfo, not a hero id: 1 picks the second record, and 5 points past the
        // end.
        int chosen;
        float ATK, HP, BTD;
    } cases[] = {
        {"no hero records yet", {}, 0, 10, 20, 1},
        {"hero 1 at level 1: passive and skill rows", {{1, 1, 0, 1, 2}}, 0, 15, 20, 1},
        {"hero 1 at level 2 uses its second rows", {{1, 2, 0, 1, 2}}, 0, 20, 20, 1},
        {"an owned hero not in use adds its passive", {{1, 1, 0, 1, 2}, {2, 1, 0, 3, 4}}, 0, 15, (20 + 5) * 1.2f, 1},
        {"hero 2 in use, hero 1 not owned", {{1, 0, 0, 1, 2}, {2, 2, 0, 3, 4}}, 1, 10, (20 + 10) * 1.5f, 2},
        {"the hero in use is not owned", {{1, 0, 0, 1, 2}, {2, 1, 0, 3, 4}}, 0, 10, 30, 1},
        {"the hero in use has no record", {{1, 1, 0, 1, 2}}, 5, 12, 20, 1},
    };
    // Hero 1 at level 1 gives 10 + 2 + 3 = 15 ATK, from passive row 1 and skill row 3; at level 2
    // it gives 10 + 4 + 6 = 20. With index 5 no skill row applies and the passive alone gives 12.
    // Level 0 means not owned and adds nothing. The block is reused from case to case, so each
    // InitDataInfo must also drop the bonuses of the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Profile().mHeroInfo = c.heroes;
        Profile().mHeroChooseId = c.chosen;
        block.InitDataInfo();
        EXPECT_FLOAT_EQ(block.ATK, c.ATK);
        EXPECT_FLOAT_EQ(block.HP, c.HP);
        EXPECT_FLOAT_EQ(block.BTD, c.BTD);
        EXPECT_FLOAT_EQ(block.BaseATK(), c.ATK * c.BTD);
        EXPECT_FALSE(block.SW || block.OKL || block.FDR);
        EXPECT_EQ(block.Mana, 100);
    }
    // The one hero row with MSP: a fractional column that does reach its stat.
    Profile().mHeroInfo = {{1, 1, 0, 1, 2}};
    Profile().mHeroChooseId = 0;
    block.InitDataInfo();
    EXPECT_FLOAT_EQ(block.MSP, 0.03f);
}

TEST_F(BattleBlockTest, BaseBlockIsCopiedAndRemembered) {
    game::PlayerDamageBaseModle& base = Profile().mBaseModel;
    base.ATK = 30;
    base.ATR = 2;
    base.Mana = 120;
    base.ATKLevel = 3;
    block.InitDataInfo();
    EXPECT_EQ(block._DamageBase, &base);
    EXPECT_EQ(block.ATK, 30);
    EXPECT_EQ(block.Mana, 120);
    EXPECT_EQ(block.ATKLevel, 3);
    // BTD is still 1, so ATR alone doubles the attack: 30 * 2.
    EXPECT_FLOAT_EQ(block.BaseATK(), 60);
    // The battle stats start from their own defaults.
    EXPECT_EQ(block.BTS, 30);
    EXPECT_EQ(block.OSP, 50);
    EXPECT_EQ(block.BRA, 8);
    EXPECT_EQ(block.BDA, 1);
    EXPECT_EQ(block.TCD, 4);
    EXPECT_EQ(block.BMCD, 5);
    EXPECT_EQ(block.ASR, 5);
}

TEST_F(BattleBlockTest, PicksGrowTheBlockAndAreCounted) {
    block.InitDataInfo();
    block.UpdateInfo(Row(11));
    block.UpdateInfo(Row(12));
    block.UpdateInfo(Row(11));

    // Row 11 is picked twice and counts in full both times: 10 + 2 + 2.
    EXPECT_FLOAT_EQ(block.ATK, 14);
    EXPECT_EQ(block.MST, 2);
    EXPECT_EQ(block.BMN, 4);
    EXPECT_EQ(block.BHN, 2);
    EXPECT_EQ(block.Mana, 100);  // the Skill table's Mana is a fraction, the stat a whole number
    EXPECT_FLOAT_EQ(block.MSP, 0.03f);
    // HP and STR of a pick are plain additions; the tower grows its health itself.
    EXPECT_FLOAT_EQ(block.HP, 28);
    EXPECT_FLOAT_EQ(block.STR, 1.0f);
    EXPECT_TRUE(block.SW);
    // Row 12 raises BTD from 1 to 1.5, and the stored product follows: 14 * 1.5 = 21.
    EXPECT_FLOAT_EQ(block.BaseATK(), 14 * 1.5f);

    EXPECT_EQ(block.GetSkillCountWithId(11), 2);
    EXPECT_EQ(block.GetSkillCountWithId(12), 1);
    EXPECT_EQ(block.GetSkillCountWithId(13), 0);
    EXPECT_EQ(block.GetSkillCountWithId(0), 1);  // "no prerequisite" counts as met
    EXPECT_EQ(block.GetSkillCountWithId(999), 1);
    std::vector<int> order;
    for (const SkillBean& s : block.mAllChooseInfo()) order.push_back(s.ID);
    EXPECT_EQ(order, (std::vector<int>{11, 12, 11}));

    // A later row with the flag off leaves it on.
    block.UpdateInfo(Row(13));
    EXPECT_TRUE(block.SW);
    EXPECT_FLOAT_EQ(block.BaseATK(), 14 * 1.5f * 1.5f);
}

TEST_F(BattleBlockTest, ListenersOfAPickSeeItsStatsButThePreviousBaseATK) {
    block.InitDataInfo();
    struct Seen {
        int id;
        float atk, baseAtk;
        int count;
    };
    std::vector<Seen> seen;
    game::GameEvent::OnChooseEnd.Add([&](const SkillBean& s) {
        // Read inside the event: ATK is already 10 + 2 and the pick is counted, but the product is
        // refreshed after the listeners return, so BaseATK still gives 10.
        seen.push_back({s.ID, block.ATK, block.BaseATK(), block.GetSkillCountWithId(s.ID)});
    });
    block.UpdateInfo(Row(11));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, 11);
    EXPECT_FLOAT_EQ(seen[0].atk, 12);
    EXPECT_FLOAT_EQ(seen[0].baseAtk, 10);
    EXPECT_EQ(seen[0].count, 1);
    EXPECT_FLOAT_EQ(block.BaseATK(), 12);
}

TEST_F(BattleBlockTest, RestartAfterPicksIsAFreshRun) {
    Profile().mHeroInfo = {{1, 1, 0, 1, 2}, {2, 1, 0, 3, 4}};
    PlayerDamgaInfoModle fresh;
    fresh.InitDataInfo();

    block.InitDataInfo();
    block.UpdateInfo(Row(11));
    block.UpdateInfo(Row(12));
    block.UpdateInfo(Row(13));
    SkillBean stranger = Skill(999);  // not a Skill row
    // A flag that no Skill row here sets; the restart must turn it off too.
    stranger.RIC = true;
    block.UpdateInfo(stranger);
    EXPECT_EQ(block.GetSkillCountWithId(999), 1);
    block.InitDataInfo();

    ExpectSameStats(block, fresh);
    EXPECT_EQ(block.BaseATK(), fresh.BaseATK());
    EXPECT_FLOAT_EQ(block.HP, 30);  // the hero's STR is applied once per run, not once per restart
    EXPECT_TRUE(block.mAllChooseInfo().empty());
    EXPECT_EQ(block.GetSkillCountWithId(11), 0);
    EXPECT_EQ(block.GetSkillCountWithId(999), 1);
}

TEST_F(BattleBlockTest, ClearingForgetsTheBaseBlockAndThePicks) {
    block.InitDataInfo();
    block.UpdateInfo(Row(11));
    block.ClearDataInfo();
    // Cleared means the defaults of a newly made block, not the base stats that InitDataInfo would
    // copy.
    ExpectSameStats(block, PlayerDamgaInfoModle{});
    EXPECT_EQ(block._DamageBase, nullptr);
    EXPECT_EQ(block.GetSkillCountWithId(11), 0);
    EXPECT_TRUE(block.mAllChooseInfo().empty());
}

}  // namespace
