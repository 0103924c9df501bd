// The revive offer and the result screen on the shipped screens: the offer's countdown hands
// over to the defeat screen; the result screen counts the levels won, offers half the purse
// again, marks a new best, pays the purse on its return button, and looks like a victory only
// after one.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/ui/battle/FailureUI.h"
#include "game/ui/battle/ReviveUI.h"
#include "tests/game/core/flow/FlowFixture.h"

namespace {

using game::GameType;
using game::UIType;
using ResultScreensTest = flow_test::FlowTest;

// Takes the shipped revive and result screens through a defeat and through four ways a run can
// end, checking their timing, texts and payments. Screen fetches a loaded screen as its concrete
// class and gives null if it is not loaded or is of another class. The first test only sets the
// game state and lets time pass; the second fills the profile and the run's purse before showing
// FailureUI, since the screen's figures come from them, and then presses the return button.
template <class T>
T* Screen(UIType type) {
    game::UICache* cache = game::UIManager::Instance()->GetUI(type);
    return cache && cache->UI() ? dynamic_cast<T*>(cache->UI()) : nullptr;
}

TEST_F(ResultScreensTest, TheReviveOfferCountsFiveToOneThenOpensTheDefeatScreen) {
    StartLevel(1);
    gm->SetGameState(GameType::GameFailure);
    StepFrames(5);
    auto* offer = Screen<game::ReviveUI>(UIType::ReviveUI);
    ASSERT_NE(offer, nullptr);
    ASSERT_EQ(offer->mCountDownTime, 5);
    ASSERT_NE(offer->ui_CountDown, nullptr);
    EXPECT_EQ(offer->ui_CountDown->text(), "5");
    StepSeconds(1.9);  // the first second is a delay, the second counts from 5
    EXPECT_EQ(offer->ui_CountDown->text(), "5");
    StepSeconds(0.2);
    EXPECT_EQ(offer->ui_CountDown->text(), "4");
    // This brings the total to 5.8 seconds. After the one-second delay each number lasts a second,
    // so 4 appears at 2 seconds, 1 at 5, and the count ends at 6; the defeat screen is therefore
    // still closed here and open at 6.3.
    StepSeconds(3.7);
    EXPECT_EQ(offer->ui_CountDown->text(), "1");
    EXPECT_FALSE(Open(UIType::FailureUI));
    StepSeconds(0.5);
    EXPECT_TRUE(Open(UIType::FailureUI));
    // The offer may still be closing when the defeat screen opens, so it gets another half second.
    StepSeconds(0.5);
    EXPECT_FALSE(Open(UIType::ReviveUI));
    auto* result = Screen<game::FailureUI>(UIType::FailureUI);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->_isSucceess);
}

TEST_F(ResultScreensTest, TheResultScreenCountsTheLevelsWonAndPaysThePurseOnReturn) {
    struct Case {
        bool victory;
        int best;
        const char* levels;
        bool badge;
        int bestAfter;
    };
    // The scene of levels 41 to 60, at level 47.
    for (const Case c : {Case{true, 50, "7", true, 50}, Case{false, 50, "6", false, 50}, Case{false, 10, "6", true, 46},
                         Case{true, 10, "7", true, 47}}) {
        profile->mthemeInfo.resize(5);
        profile->mCurrentIdx = 2;
        profile->mMaxThemeId = 5;
        profile->mTotalLevelCount = c.best;
        StartLevel(6);
        ASSERT_EQ(gm->mLevelBean().Id, 47);
        level.mCurrentCoin = 101.7f;
        level.mCurrentDiamond = 3;
        game::UIManager::Instance()->ShowUI(UIType::FailureUI, c.victory);
        StepFrames(5);
        auto* result = Screen<game::FailureUI>(UIType::FailureUI);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->ui_Level->text(), c.levels) << c.victory;
        EXPECT_EQ(result->ui_IsNew->gameObject()->activeSelf(), c.badge) << c.victory << " best " << c.best;
        EXPECT_EQ(profile->mTotalLevelCount, c.bestAfter);
        EXPECT_EQ(result->ui_ExCoinCount->text(), "51");
        EXPECT_EQ(result->ui_ExDiamondCount->text(), "2");
        EXPECT_TRUE(gm->isPauseGame);
        // A cleared scene does not look like a fall.
        ASSERT_NE(result->mTitle, nullptr);
        ASSERT_NE(result->mVictoryLook, nullptr);
        ASSERT_NE(result->mDefeatLook, nullptr);
        EXPECT_EQ(result->mTitle->text(), c.victory ? "Victory!" : "Run over");
        EXPECT_EQ(result->mVictoryLook->activeSelf(), c.victory);
        EXPECT_EQ(result->mDefeatLook->activeSelf(), !c.victory);

        game::UserInfoManager* manager = game::UserInfoManager::Instance();
        const int64_t money = manager->_data.money;
        const int32_t diamonds = manager->_data.mDiamond;
        result->OnButtonClick(result->ui_Back);
        EXPECT_EQ(manager->_data.money, money + 101);
        EXPECT_EQ(manager->_data.mDiamond, diamonds + 3);
        EXPECT_EQ(gm->currentGameType(), GameType::Main);
        EXPECT_EQ(level.mCurrentCoin, 0) << "the run is over";
        StepSeconds(0.5);
    }
}

}  // namespace
