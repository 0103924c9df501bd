// The reward track's two pure rules: where the list opens for a count of taken free rewards, and
// the amount a column shows when a row names several kinds (later kinds win, switches show none).
#include <gtest/gtest.h>

#include "game/ui/meta/reward/LevelRewards.h"
#include "game/ui/meta/reward/LevelRewardsItem.h"

namespace {

TEST(LevelRewardsRulesTest, TheTrackOpensNearTheNextFreeRewardToTake) {
    struct Case {
        int taken, rows, index;
    } cases[] = {
        {0, 30, 31},   // nothing taken: the spacer next to row 0
        {10, 30, 18},  // row 12 in view
        {3, 30, 28},   // the first rows: shown from the bottom
        {4, 30, 24},
        {26, 30, 2},
        {27, 30, 4},   // the last rows: shown from the top
        {30, 30, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::LevelRewards::OpeningIndex(c.taken, c.rows), c.index) << c.taken << " of " << c.rows;
}

TEST(LevelRewardsRulesTest, AColumnShowsTheAmountOfItsLastKind) {
    game::LevelRewardBean row;
    row.coin_free = 250;
    EXPECT_EQ(game::LevelRewardsItem::ShownAmount(row, false), 250);
    row.diamon_free = 12;
    EXPECT_EQ(game::LevelRewardsItem::ShownAmount(row, false), 12);
    row.box_free = 2;
    EXPECT_EQ(game::LevelRewardsItem::ShownAmount(row, false), 1) << "one chest";
    row.hero_free = "4,6";
    EXPECT_EQ(game::LevelRewardsItem::ShownAmount(row, false), 6) << "the card count";
    row.hero_free = "4,6,1";
    EXPECT_EQ(game::LevelRewardsItem::ShownAmount(row, false), 0) << "a hero text of three parts gives nothing";
    row.hero_free = "x,6";
    EXPECT_EQ(game::LevelRewardsItem::ShownAmount(row, false), 0);
    row.coin_pay = 900;
    row.auto_pay = true;
    EXPECT_EQ(game::LevelRewardsItem::ShownAmount(row, true), 0) << "a switch shows no amount";
    EXPECT_EQ(game::LevelRewardsItem::ShownAmount(game::LevelRewardBean{}, true), 0);
}

}  // namespace
