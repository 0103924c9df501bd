// The stat model over the shipped tables: every row a profile or a pick can point to is there,
// and a whole run of picks leaves nothing behind for the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "game/battle/stats/PlayerDamgaInfoModle.h"
#include "game/battle/stats/StatFields.h"
#include "game/core/config/ConfigTables.h"
#include "tests/game/battle/stats/StatModelFixture.h"
#include "tests/game/core/config/ConfigTestSupport.h"
#include "tests/support/ContentDir.h"

namespace {

using game::PlayerDamgaInfoModle;

using test_support::kContent;

// Loads the real tables in place of rows built in code. If they are absent, the skip in SetUp
// keeps the test bodies from running.
class StatModelContentTest : public stat_test::StatModelTest {
protected:
    void SetUp() override {
        StatModelTest::SetUp();
        if (!std::filesystem::exists(kContent / "UIKit/Res/JsonText/Skill.txt"))
            GTEST_SKIP() << "the game's tables are not in " << kContent;
        Profile();  // made before the error log starts listening
        const std::vector<std::string> errors = game::ConfigTables::LoadAllFromDirectory(kContent);
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
};

TEST_F(StatModelContentTest, ARunOfEveryCardOnTheShippedTables) {
    // Every hero owned at its top level, the last one in use: the far end of every hero lookup.
    const auto& heroes = game::HeroManager::Instance()->GetAllData();
    ASSERT_FALSE(heroes.empty());
    Profile().mHeroInfo.clear();
    for (const game::HeroBean& row : heroes)
        if (row.ID == row.Star)
            Profile().mHeroInfo.push_back({row.Hero_id, row.End - row.Star + 1, 0, row.Star, row.End});
    Profile().mHeroChooseId = static_cast<int>(Profile().mHeroInfo.size()) - 1;

    // Started after the loading, so it holds errors from the model's own lookups.
    config_test::ErrorLog log;
    PlayerDamgaInfoModle fresh;
    fresh.InitDataInfo();
    EXPECT_FLOAT_EQ(fresh.BaseATK(), fresh.ATK * fresh.BTD * fresh.ATR);
    EXPECT_GT(fresh.HP, Profile().mBaseModel.HP);

    PlayerDamgaInfoModle block;
    block.InitDataInfo();
    const auto& skills = game::SkillManager::Instance()->GetAllData();
    for (const game::SkillBean& s : skills) block.UpdateInfo(s);
    for (const game::SkillBean& s : skills) EXPECT_EQ(block.GetSkillCountWithId(s.ID), 1) << s.ID;
    // GetSkillCountWithId also gives 1 for an id without a Skill row, so the length of the list
    // shows that the picks were really recorded.
    EXPECT_EQ(block.mAllChooseInfo().size(), skills.size());
    EXPECT_EQ(block.Mana, Profile().mBaseModel.Mana);
    EXPECT_FLOAT_EQ(block.BaseATK(), block.ATK * block.BTD * block.ATR);

    block.InitDataInfo();
    for (const auto& f : game::StatFields::Battle())
        std::visit([&](auto member) { EXPECT_EQ(block.*member, fresh.*member) << f.code; }, f.member);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(StatModelContentTest, ResetAtTheTopLevelsRefundsEveryPricePaid) {
    const auto& develop = game::developManager::Instance()->GetAllData();
    ASSERT_GT(develop.size(), 1u);
    // Row L holds the prices of level L. Row 0 stands for the starting level and is not counted as
    // paid, so the top level is the row count less one.
    const int top = static_cast<int>(develop.size()) - 1;
    double paid = 0;
    for (int L = 1; L <= top; ++L) {
        const game::developBean& r = develop[static_cast<size_t>(L)];
        // The first price is widened to double, which makes the whole sum run in double.
        paid += double(r.ATK_cost) + r.ASP_cost + r.ARA_cost + r.HP_cost + r.HR_cost + r.CRI_cost + r.CRF_cost +
                r.Bonus_cost;
    }
    game::PlayerDamageBaseModle& base = Profile().mBaseModel;
    base.ATKLevel = base.ASPLevel = base.ARALevel = base.HPLevel = top;
    base.HRLevel = base.CRILevel = base.CRFLevel = base.BonusLevel = top;
    // From zero, the balance after the reset is the refund itself.
    Profile().money = 0;

    config_test::ErrorLog log;
    base.ResetToBase();
    EXPECT_EQ(Profile().money, static_cast<int64_t>(paid));
    EXPECT_EQ(base.ATKLevel, 0);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
