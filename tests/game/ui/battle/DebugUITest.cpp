// The developer panel on its shipped screen: only whole texts of the right kind are added, a
// hero number outside the heroes adds nothing, all upgrades go to the develop table's top,
// the switches flip, and F1 shows and hides it, resuming only a game it paused.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/core/config/developManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/ui/battle/DebugPanelKey.h"
#include "game/ui/battle/DebugUI.h"
#include "tests/game/core/flow/FlowFixture.h"

namespace {

using game::DebugUI;
using game::UIType;

class DebugUITest : public flow_test::FlowTest {
protected:
    DebugUI* Panel() {
        game::UICache* cache = game::UIManager::Instance()->GetUI(UIType::DebugUI);
        return cache && cache->UI() ? dynamic_cast<DebugUI*>(cache->UI()) : nullptr;
    }
    DebugUI* OpenPanel() {
        game::UIManager::Instance()->ShowUI(UIType::DebugUI);
        StepFrames(3);
        return Panel();
    }
    void PressF1() {
        engine::Input::PushKey({engine::KeyCode::F1, true});
        engine::Input::PushKey({engine::KeyCode::F1, false});
        StepFrames(2);
    }
};

TEST_F(DebugUITest, OnlyWholeNumbersOfTheirKindAreAdded) {
    DebugUI* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->ui_MoneyText, nullptr);
    const int64_t coins = profile->money;
    const int32_t diamonds = profile->mDiamond;
    // The field itself keeps out letters and long texts; what can still arrive is nothing, a
    // bare sign, or (below) a number too large for its kind.
    for (const char* bad : {"", "-"}) {
        panel->ui_MoneyText->SetText(bad);
        panel->OnButtonClick(panel->ui_AddMoneyBtn);
        EXPECT_EQ(profile->money, coins) << '"' << bad << '"';
    }
    panel->ui_MoneyText->SetText("250");
    panel->OnButtonClick(panel->ui_AddMoneyBtn);
    EXPECT_EQ(profile->money, coins + 250);
    panel->ui_DiamondText->SetText("3000000000");  // past a 32-bit whole number
    panel->OnButtonClick(panel->ui_AddDiamondBtn);
    EXPECT_EQ(profile->mDiamond, diamonds);
    panel->ui_DiamondText->SetText("7");
    panel->OnButtonClick(panel->ui_AddDiamondBtn);
    EXPECT_EQ(profile->mDiamond, diamonds + 7);
}

TEST_F(DebugUITest, CardsGoOnlyToAHeroThatExists) {
    DebugUI* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    profile->mHeroInfo.resize(3);
    const auto before = profile->mHeroInfo;
    const int heroes = static_cast<int>(profile->mHeroInfo.size());
    panel->ui_CardCount->SetText("5");
    for (int hero : {0, heroes + 1, -1}) {
        panel->ui_CardId->SetText(std::to_string(hero));
        panel->OnButtonClick(panel->ui_AddCardBtn);
    }
    for (int i = 0; i < heroes; ++i) EXPECT_EQ(profile->mHeroInfo[i].count, before[i].count) << i;
    panel->ui_CardId->SetText(std::to_string(heroes));
    panel->OnButtonClick(panel->ui_AddCardBtn);
    EXPECT_EQ(profile->mHeroInfo[heroes - 1].count, before[heroes - 1].count + 5);
}

TEST_F(DebugUITest, AllUpgradesGoToTheLastDevelopRowAndSwitchesFlip) {
    DebugUI* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    panel->OnButtonClick(panel->ui_AllUpGradeMax);
    const auto& rows = game::developManager::Instance()->GetAllData();
    const auto& base = profile->mBaseModel;
    EXPECT_EQ(base.ATKLevel, static_cast<int32_t>(rows.size()) - 1);
    EXPECT_EQ(base.CRFLevel, static_cast<int32_t>(rows.size()) - 1);
    EXPECT_FLOAT_EQ(base.ATK, rows.back().ATK);
    EXPECT_FLOAT_EQ(base.HP, rows.back().HP);
    EXPECT_FLOAT_EQ(base.Bonus, rows.back().Bonus);
    const bool choose = profile->isAutoChoose, all = profile->isAutoChooseGetAll;
    panel->OnButtonClick(panel->ui_AutoChoose);
    panel->OnButtonClick(panel->ui_AutoChooseGetAll);
    EXPECT_NE(profile->isAutoChoose, choose);
    EXPECT_NE(profile->isAutoChooseGetAll, all);
}

TEST_F(DebugUITest, F1TwiceShowsAndHidesThePanelAndLeavesTheGameRunning) {
    game::DebugPanelKey::Install();
    StartLevel(0);
    gm->RestartGame();
    ASSERT_FALSE(gm->isPauseGame);
    PressF1();
    StepFrames(3);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Open(UIType::DebugUI));
    EXPECT_TRUE(Panel()->_isOnShow);
    EXPECT_TRUE(gm->isPauseGame);
    PressF1();
    EXPECT_FALSE(gm->isPauseGame);
    StepSeconds(1.0);  // faded out, then closed
    EXPECT_FALSE(Open(UIType::DebugUI));

    // Over a paused game (a pause screen, the menu) the panel leaves the game paused.
    gm->PauseGame();
    PressF1();
    StepFrames(3);
    PressF1();
    StepSeconds(1.0);
    EXPECT_TRUE(gm->isPauseGame);
}

}  // namespace
