// The upgrades panel through its own prefab: which stages are open and what each costs, a
// level bought at the table's price, a hold that buys until the coins run out, the reset that
// refunds every coin, and the diamond prompt when the reset cannot be paid.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/config/developManager.h"
#include "game/core/ui/ButtonExtension.h"
#include "game/ui/meta/MainUpgrade.h"
#include "game/ui/meta/MainUpgradeItem.h"
#include "tests/game/ui/meta/MetaScreenTest.h"

namespace {

using game::MainPanel;
using game::MainUpgrade;
using game::MainUpgradeItem;

// Each test starts with a freshly loaded panel and a purse of zero coins. The tests change the
// profile and press buttons, then compare the labels and the saved stats with the rows of the
// price table.
class MainUpgradeTest : public meta_test::MetaScreenTest {
protected:
    // The base SetUp has to come first, because it loads the tables, installs the screens and sets
    // the profile that the helpers below read. A failed assertion here keeps the test body from
    // running with a null panel.
    void SetUp() override {
        MetaScreenTest::SetUp();
        panel = LoadPanel<MainUpgrade>(MainPanel::Upgrade);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->mItems.size(), 8u);
    }
    const std::string P = "MainUI/UpgradeView/";
    // Find returns active elements only, so an element that exists but is switched off counts as
    // not shown.
    bool Shown(const std::string& path) { return Find(P + path) != nullptr; }
    std::string TextOf(const std::string& path) {
        engine::GameObject* go = Find(P + path);
        return go && go->GetComponent<engine::ui::Text>() ? go->GetComponent<engine::ui::Text>()->text() : "<none>";
    }
    // Stages count from 1 and the buttons from 0, so stage 3 is mButtons[2].
    engine::ui::Button* UnlockButton(int stage) {
        return panel->mButtons[static_cast<size_t>(stage - 1)];
    }
    // Row(n) holds the price of reaching level n from n - 1 and the stat values that apply once
    // level n is reached.
    const game::developBean& Row(int level) { return game::developManager::Instance()->GetDataBuyId(level); }
    game::PlayerDamageBaseModle& base() { return profile->_data.mBaseModel; }
    int Upgrades() const { return profile->_data.todayUpgradeTimes; }

    MainUpgrade* panel = nullptr;
};

TEST_F(MainUpgradeTest, EveryStageOpensForItsPriceAndOnlyThen) {
    const std::vector<int32_t> prices = {200, 800, 1500};
    // The prices are pinned because the label check below expects the literal "1.5K" for the third
    // one.
    ASSERT_EQ(game::GameManager::Instance()->GameConfig()->mUpgradeUnlockMoney, prices);
    const char* pairs[4][2] = {{"ATK", "HP"}, {"ASP", "HR"}, {"ARA", "CRI"}, {"CRF", "Bonus"}};
    EXPECT_FALSE(Shown("**/ReSetSkil")) << "no reset before every stage is open";
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const int32_t price = prices[static_cast<size_t>(stage - 1)];
        // Pair s is open while s < stage: at stage 1 only ATK and HP show, at stage 3 all but CRF
        // and Bonus.
        for (int s = 0; s < 4; ++s)
            for (const char* code : pairs[s]) EXPECT_EQ(Shown("**/" + std::string(code)), s < stage) << code;
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(Shown("**/Unlock" + std::to_string(c)), c == stage) << "cover " << c;
        // Only 1500 has more than three digits and is shortened; 200 and 800 are shown in full.
        EXPECT_EQ(TextOf("**/UnlockPrice" + std::to_string(stage)), std::to_string(price).size() > 3 ? "1.5K" : std::to_string(price));

        // One coin short: the button is grey and a press changes nothing.
        profile->SetMoney(price - 1);
        EXPECT_FALSE(UnlockButton(stage)->IsInteractable());
        // The handler is called directly because Click gives up on a grey button. This proves that
        // the handler checks the purse itself.
        panel->OnButtonClick(UnlockButton(stage));
        EXPECT_EQ(profile->_data.UnlockUpgradeCount, stage);
        EXPECT_EQ(profile->money(), price - 1);

        // Exactly the price: bought, the purse empty, the next stage's cover up.
        profile->SetMoney(price);
        ASSERT_TRUE(Click("**/UnlockBtn" + std::to_string(stage)));
        EXPECT_EQ(profile->_data.UnlockUpgradeCount, stage + 1);
        EXPECT_EQ(profile->money(), 0);
    }
    for (int s = 0; s < 4; ++s)
        for (const char* code : pairs[s]) EXPECT_TRUE(Shown("**/" + std::string(code))) << code;
    for (int c = 1; c <= 3; ++c) EXPECT_FALSE(Shown("**/Unlock" + std::to_string(c)));
    EXPECT_TRUE(Shown("ReSetSkil"));
    EXPECT_EQ(TextOf("ReSetSkil/ReSetSkilText"), "200");
    profile->SetMoney(5000);  // every stage is open: nothing more to buy
    EXPECT_EQ(profile->_data.UnlockUpgradeCount, 4);
}

TEST_F(MainUpgradeTest, ALevelCostsTheTablesPriceAndSetsTheTablesValue) {
    const std::string atk = "**/ATK/Upgrade";
    // The label is one ahead of the stored level: ATKLevel 0 reads "Lv. 1", and after the third
    // purchase it reads "Lv. 4".
    EXPECT_EQ(TextOf("**/ATK/Level"), "Lv. 1");
    EXPECT_EQ(TextOf("**/ATK/Vaule"), "10");
    EXPECT_EQ(TextOf("**/ATK/**/UpgradeValue"), "25.0");
    EXPECT_FALSE(Click(atk)) << "no coins: the button is grey";
    for (int level = 1; level <= 3; ++level) {
        // The purse gets exactly the price, so a balance of zero afterwards proves the charge was
        // neither more nor less.
        const auto price = static_cast<int64_t>(Row(level).ATK_cost);
        profile->SetMoney(price);
        ASSERT_TRUE(Click(atk)) << "level " << level;
        EXPECT_EQ(base().ATKLevel, level);
        EXPECT_FLOAT_EQ(base().ATK, Row(level).ATK);
        EXPECT_EQ(profile->money(), 0);
        EXPECT_EQ(TextOf("**/ATK/Level"), "Lv. " + std::to_string(level + 1));
    }
    // A percentage stat shows its value as one.
    profile->_data.UnlockUpgradeCount = 4;
    // CRI belongs to the third pair, which is closed at the start. The count was written straight
    // into the profile, so the panel has to be redrawn before the label can be found.
    panel->UpdateUI();
    EXPECT_EQ(TextOf("**/CRI/Vaule"), "10.0%");
    // One for each of the three purchases; the refused press at the start did not count.
    EXPECT_EQ(Upgrades(), 3);
}

TEST_F(MainUpgradeTest, HoldingBuysEveryTenthOfASecondUntilTheCoinsRunOut) {
    const int64_t three = static_cast<int64_t>(Row(1).HP_cost + Row(2).HP_cost + Row(3).HP_cost);
    // Enough for three levels and one coin short of the fourth, so the purse is what stops the
    // hold at level 3.
    profile->SetMoney(three + static_cast<int64_t>(Row(4).HP_cost) - 1);
    engine::GameObject* upgrade = Find(P + "**/HP/Upgrade");
    ASSERT_NE(upgrade, nullptr);
    auto* hold = upgrade->GetComponent<game::ButtonExtension>();
    ASSERT_NE(hold, nullptr);
    engine::ui::PointerEventData e;
    hold->OnPointerDown(e);
    // The checks at 0.9 and 1.05 seconds bracket the first purchase. By 1.3 seconds two more have
    // followed, a tenth of a second apart.
    StepSeconds(0.9, kFrame);
    EXPECT_EQ(base().HPLevel, 0) << "a hold starts after the press time";
    StepSeconds(0.15, kFrame);
    EXPECT_EQ(base().HPLevel, 1);
    StepSeconds(0.25, kFrame);
    EXPECT_EQ(base().HPLevel, 3);
    EXPECT_EQ(profile->money(), static_cast<int64_t>(Row(4).HP_cost) - 1);
    const int counted = Upgrades();
    // Half a second holds about five attempts; the check below asks for four, which leaves room
    // for frame rounding.
    StepSeconds(0.5, kFrame);
    EXPECT_EQ(base().HPLevel, 3) << "the purse no longer covers the next level";
    EXPECT_EQ(profile->money(), static_cast<int64_t>(Row(4).HP_cost) - 1);
    EXPECT_GE(Upgrades(), counted + 4) << "every attempt of the hold still counts for the day";

    hold->OnPointerUp(e);
    upgrade->GetComponent<engine::ui::Button>()->Press();  // the release reaches the button too
    // This coin completes the price of level 4, so a repeat that was still running would now buy
    // it and be noticed.
    profile->AddMoney(1);
    const int after = Upgrades();
    StepSeconds(0.5, kFrame);
    EXPECT_EQ(base().HPLevel, 3) << "released: neither the repeat nor the release bought a level";
    EXPECT_EQ(Upgrades(), after);
}

TEST_F(MainUpgradeTest, AHoldStopsAtTheTopLevelAndHidesTheButton) {
    // Levels start at 0, so the highest one is the number of rows minus one.
    const auto top = static_cast<int32_t>(game::developManager::Instance()->GetAllData().size()) - 1;
    base().ATKLevel = top - 2;
    panel->UpdateUI();
    // Far more than two levels cost, so the hold ends at the top level and not for lack of coins.
    profile->SetMoney(10'000'000);
    auto* hold = Find(P + "**/ATK/Upgrade")->GetComponent<game::ButtonExtension>();
    engine::ui::PointerEventData e;
    hold->OnPointerDown(e);
    // One second of waiting plus about ten repeats, where two purchases are enough to reach the
    // top.
    StepSeconds(2.0, kFrame);
    EXPECT_EQ(base().ATKLevel, top);
    EXPECT_FLOAT_EQ(base().ATK, Row(top).ATK);
    EXPECT_FALSE(Shown("**/ATK/Upgrade"));
    // No OnPointerUp was sent, so the item has to end the hold by itself.
    EXPECT_FALSE(panel->mItems[0]->isOnLongPress);
    EXPECT_FALSE(panel->mItems[0]->mIsCanUpgrade);
}

TEST_F(MainUpgradeTest, TheResetRefundsEveryCoinSpentAndNeedsItsDiamonds) {
    // CRF and Bonus are in the last pair, and the reset is shown only once every stage is open.
    profile->_data.UnlockUpgradeCount = 4;
    panel->UpdateUI();
    int64_t spent = 0;
    for (const char* code : {"ATK", "ATK", "HP", "CRF", "Bonus", "Bonus", "Bonus"}) {
        // Refilling before each press makes the drop in the balance the price of that one level.
        profile->SetMoney(1'000'000);
        ASSERT_TRUE(Click("**/" + std::string(code) + "/Upgrade")) << code;
        spent += 1'000'000 - profile->money();
    }
    // The _total columns are running sums: Row(2).ATK_total covers the first and second ATK level
    // together.
    EXPECT_EQ(spent, static_cast<int64_t>(Row(2).ATK_total + Row(1).HP_total + Row(1).CRF_total + Row(3).Bonus_total));

    // One diamond short: the prompt says why, and nothing is reset.
    profile->SetMoney(0);
    profile->_data.mDiamond = 199;
    ASSERT_TRUE(Click(P + "ReSetSkil"));
    // The prompt is loaded over a few frames, so it cannot be checked right after the press.
    StepFrames(3, kFrame);
    EXPECT_TRUE(IsShown(game::UIType::GemsUI));
    EXPECT_EQ(base().BonusLevel, 3);
    EXPECT_EQ(profile->_data.mDiamond, 199);

    profile->_data.mDiamond = 200;
    ASSERT_TRUE(Click(P + "ReSetSkil"));
    EXPECT_EQ(profile->money(), spent);
    EXPECT_EQ(profile->_data.mDiamond, 0);
    // A default-constructed model holds the starting stats that the reset has to restore.
    const game::PlayerDamageBaseModle fresh;
    EXPECT_EQ(base().ATKLevel, 0);
    EXPECT_EQ(base().BonusLevel, 0);
    EXPECT_FLOAT_EQ(base().ATK, fresh.ATK);
    EXPECT_FLOAT_EQ(base().Bonus, fresh.Bonus);
    EXPECT_EQ(profile->_data.UnlockUpgradeCount, 4) << "the stages stay open";
    EXPECT_EQ(TextOf("**/ATK/Level"), "Lv. 1");
}

}  // namespace
