/*
 * Checks that ResetToBase pays back the money spent on base upgrades and returns the model to its
 * defaults. The refund is the sum, over eight upgrade codes, of the total stored in the
 * developManager row for the level held. The profile's money and the coin event both have to show
 * the result.
 */
#include "game/core/profile/PlayerDamageBaseModle.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/flow/GameEvent.h"
#include "tests/game/battle/stats/StatModelFixture.h"

namespace {

using game::PlayerDamageBaseModle;
using game::developBean;

class ResetToBaseTest : public stat_test::StatModelTest {
protected:
    void SetUp() override {
        StatModelTest::SetUp();
        // Level-0 totals are not 0 here, to show that every code's row is refunded, level 0 too.
        std::vector<developBean> rows(4);
        // A row's index equals its level. ATK runs 10, 15, 20, 25, so level 3 goes with the 25 set
        // in the test.
        for (int L = 0; L < 4; ++L) {
            developBean& r = rows[static_cast<size_t>(L)];
            r.level = L;
            r.ATK_total = r.ASP_total = r.ARA_total = r.HP_total = 0.125f;
            r.HR_total = r.CRI_total = r.CRF_total = r.Bonus_total = 0.125f;
            r.ATK = 10.0f + 5.0f * static_cast<float>(L);
        }
        rows[3].ATK_total = 300.5f;
        rows[2].HP_total = 120.25f;
        stat_test::Fill<game::developManager>(rows);
        // The listener captures this fixture, so TearDown has to clear the event before the
        // fixture is gone.
        game::GameEvent::OnUserCoinChanged.Add([this](double v) { balances.push_back(v); });
    }
    void TearDown() override {
        game::GameEvent::OnUserCoinChanged.Clear();
        StatModelTest::TearDown();
    }
    std::vector<double> balances;
};

TEST_F(ResetToBaseTest, RefundsTheTotalsOfTheLevelsHeldAndRestoresTheDefaults) {
    Profile().money = 100;
    PlayerDamageBaseModle& base = Profile().mBaseModel;
    base.ATKLevel = 3;
    base.ATK = 25;
    base.HPLevel = 2;
    base.HP = 60;
    base.Mana = 140;
    base.MSP = 0.5f;

    // The fraction is cut after adding up: cutting each total first would give 300 + 120 = 420,
    // one coin less.
    base.ResetToBase();

    // 300.5 + 120.25 + six level-0 totals of 0.125 = 421.5, cut to whole coins.
    EXPECT_EQ(Profile().money, 100 + 421);
    // One event with the final balance, not one for each refunded code.
    EXPECT_EQ(balances, std::vector<double>{521.0});
    EXPECT_EQ(base.ToSaveJson(), PlayerDamageBaseModle{}.ToSaveJson());

    // Nothing bought: only the level-0 totals (1.0 here) come back.
    base.ResetToBase();
    // 521 + 8 * 0.125 = 522.
    EXPECT_EQ(Profile().money, 522);
}

}  // namespace
