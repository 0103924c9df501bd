// The game manager's rules on the shipped tables and screens, with a stand-in battle scene:
// the won level's purse and its steps to the card choice or the victory screen, the run's end
// (unlocking a scene only from the furthest one), leaving through the pause screen, a second
// fall, the wait before the next level abandoned when the run ends, the revive, a battle lesson
// caught by its level's end, the day watch and the review request.
#include "game/core/flow/GameManager.h"

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <ostream>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/core/config/ConfigTables.h"
#include "game/core/config/LevelManager.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/config/SkillManager.h"
#include "game/core/flow/DataManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/LocalReviewPrompt.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/LocalClock.h"
#include "tests/game/core/config/ConfigTestSupport.h"
#include "tests/game/core/flow/FlowFixture.h"
#include "tests/support/EngineTest.h"

namespace {

using flow_test::FakeLevel;
using game::GameManager;
using game::GameType;
using game::UIType;
using GameManagerTest = flow_test::FlowTest;

TEST_F(GameManagerTest, EachLevelOfARunnningSceneIsPickedFromItsSceneAndStartedOnTheSameScene) {
    profile->mCurrentIdx = 1;  // the second scene: its levels follow the first scene's
    StartLevel(0);
    EXPECT_EQ(gm->mLevelBean().Id, Scene().Star);
    EXPECT_EQ(gm->currentGameType(), GameType::Gameing);
    EXPECT_EQ(level.waves, 1);
    EXPECT_EQ(level.checkFov, 1);
    gm->NextLevel(true);
    gm->NextLevel(false);  // a level not finished is played again
    EXPECT_EQ(gm->mWave(), 1);
    EXPECT_EQ(gm->mLevelBean().Id, Scene().Star + 1);
    EXPECT_EQ(level.waves, 3);
    // Level skills are rolled for the first level of every block of five: two of five positions.
    int special = 0;
    for (bool on : game::SkillManager::Instance()->mLevelSkillInfo) special += on ? 1 : 0;
    EXPECT_EQ(special, 2);
}

TEST_F(GameManagerTest, AWonLevelFillsThePurseAndAnnouncesTheCoinFlightHalfARealSecondLater) {
    StartLevel(0);
    level.bonus = 1.5f;
    level.mCurrentCoin = 4;
    int flights = 0;
    const auto token = game::GameEvent::OnLevelWaveSuccess.Add([&] { ++flights; });
    gm->SetGameState(GameType::GameSuccess);
    EXPECT_FLOAT_EQ(level.mCurrentCoin, 4 + gm->mLevelBean().coin * 1.5f);
    EXPECT_EQ(level.mCurrentDiamond, gm->mLevelBean().Diamond);
    gm->PauseGame();  // real time passes while game time stands still
    StepSeconds(0.45);
    EXPECT_EQ(flights, 0);
    StepSeconds(0.1);
    EXPECT_EQ(flights, 1);
    game::GameEvent::OnLevelWaveSuccess.Remove(token);
}

TEST_F(GameManagerTest, ARunLeftRightAfterAWinFliesNoCoinsAndOffersNoCards) {
    StartLevel(3);
    int flights = 0;
    const auto token = game::GameEvent::OnLevelWaveSuccess.Add([&] { ++flights; });
    gm->SetGameState(GameType::GameSuccess);
    gm->BackToMain();  // the pause screen's way out, before the coins fly
    StepSeconds(0.6);
    EXPECT_EQ(flights, 0);
    const auto themes = profile->mthemeInfo;
    game::GameEvent::OnFlyCoineEndCallBack.Raise();  // a late landing
    StepFrames(20);
    EXPECT_FALSE(Open(UIType::ChooseUI));
    EXPECT_FALSE(Open(UIType::FailureUI));
    EXPECT_EQ(profile->mthemeInfo.size(), themes.size());
    EXPECT_EQ(gm->currentGameType(), GameType::Main);
    game::GameEvent::OnLevelWaveSuccess.Remove(token);
}

TEST_F(GameManagerTest, CoinsArrivedOfferCardsUntilTheScenesLastLevelWhichShowsTheVictory) {
    const int lastWave = Scene().End - Scene().Star;
    StartLevel(lastWave - 1);
    gm->SetGameState(GameType::GameSuccess);
    profile->mthemeInfo.clear();  // as a profile that never showed the menu
    game::GameEvent::OnFlyCoineEndCallBack.Raise();
    StepFrames(20);
    EXPECT_TRUE(Open(UIType::ChooseUI)) << "not the scene's last level: the cards";
    EXPECT_FALSE(level.isShowRevive);
    ASSERT_FALSE(profile->mthemeInfo.empty()) << "the scene's progress record is made";
    EXPECT_EQ(profile->mthemeInfo[0].leveleId, 2) << "a level won past the first moves the progress on";

    game::UIManager::Instance()->CloseUI(UIType::ChooseUI);  // the pick's callback runs on close
    StepSeconds(gm->GameConfig()->WaitForNextLevelTime + 0.1);
    ASSERT_EQ(gm->mWave(), lastWave);
    EXPECT_EQ(gm->currentGameType(), GameType::Gameing);

    gm->SetGameState(GameType::GameSuccess);
    game::GameEvent::OnFlyCoineEndCallBack.Raise();
    EXPECT_TRUE(level.isShowRevive) << "no revive is offered behind the victory";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    StepSeconds(0.4);
    EXPECT_FALSE(Open(UIType::FailureUI));
    StepSeconds(0.3);
    EXPECT_TRUE(Open(UIType::FailureUI));
    EXPECT_FALSE(Open(UIType::ChooseUI));
    EXPECT_EQ(gm->currentGameType(), GameType::GameSuccess);
}

TEST_F(GameManagerTest, TheNextLevelIsNotStartedWhenTheRunEndsDuringTheWait) {
    StartLevel(0);
    gm->SetGameState(GameType::GameSuccess);
    game::GameEvent::OnFlyCoineEndCallBack.Raise();
    StepFrames(20);
    ASSERT_TRUE(Open(UIType::ChooseUI));
    game::UIManager::Instance()->CloseUI(UIType::ChooseUI);
    gm->LastLevel(false);
    const int waves = level.waves;
    StepSeconds(gm->GameConfig()->WaitForNextLevelTime + 0.5);
    EXPECT_EQ(gm->mWave(), 0);
    EXPECT_EQ(gm->currentGameType(), GameType::Main);
    EXPECT_EQ(level.waves, waves);
}

TEST_F(GameManagerTest, TheEndStatesWaitAndMoveOnOnlyFromAWonLevel) {
    StartLevel(0);
    gm->SetGameState(GameType::GameEnd);  // waits, but the state is no longer GameSuccess
    StepSeconds(gm->GameConfig()->WaitForNextLevelTime + 0.2);
    EXPECT_EQ(gm->mWave(), 0);
    EXPECT_EQ(gm->currentGameType(), GameType::GameEnd);
    gm->SetGameState(GameType::GameFailureEnd);
    gm->SetGameState(GameType::GameSuccess);  // back to a won level before the wait ends
    StepSeconds(gm->GameConfig()->WaitForNextLevelTime + 0.2);
    EXPECT_EQ(gm->mWave(), 0) << "a level not finished is played again";
    EXPECT_EQ(gm->currentGameType(), GameType::Gameing);
    gm->SetGameState(GameType::GameRevive);
    EXPECT_EQ(gm->currentGameType(), GameType::GameRevive);
}

TEST_F(GameManagerTest, AGuideStepEndsOnlyWhenItIsTheOneOnScreen) {
    int closed = 0;
    const auto token = game::GameEvent::CloseGuide.Add([&] { ++closed; });
    gm->CheckGuideAndSetEnd(0);
    gm->mIsOnGuide = true;
    gm->mGuideStepOnScreen = 4;
    gm->CheckGuideAndSetEnd(0);
    EXPECT_EQ(closed, 0);
    gm->CheckGuideAndSetEnd(4);
    EXPECT_EQ(closed, 1);
    game::GameEvent::CloseGuide.Remove(token);
}

// A battle lesson can be raised in the very frame its level ends (the last enemy falls after
// the prompt stopped time). Only a battle finishes it, so left up it would hold the game for
// good: it is taken down unrecorded, whether its screen was already showing or still on its
// way, and the end of the level goes on with time as that end wants it.
struct LessonAtLevelEnd {
    GameType end;
    bool screenShowing;  // the lesson is up before the level ends, not still loading its screen
};

void PrintTo(const LessonAtLevelEnd& c, std::ostream* os) {
    *os << game::EnumNames<GameType>::Name(c.end) << (c.screenShowing ? ", lesson up" : ", screen on its way");
}

class BattleLessonAtLevelEndTest : public flow_test::FlowTest, public ::testing::WithParamInterface<LessonAtLevelEnd> {};

TEST_P(BattleLessonAtLevelEndTest, TheLessonIsTakenDownUnrecordedAndTheLevelsEndGoesOn) {
    const LessonAtLevelEnd c = GetParam();
    StartLevel(0);
    StepFrames(3);  // the HUD, whose drawing area the lesson lifts, arrives
    ASSERT_TRUE(Open(UIType::GamingUI));
    std::vector<std::any> data{int32_t{3}, std::function<void()>([] {})};
    game::UIManager::Instance()->ShowUI(UIType::GuideUI, std::any(std::move(data)));
    gm->mIsOnGuide = true;
    if (c.screenShowing) {
        StepFrames(2);
        ASSERT_EQ(gm->mGuideStepOnScreen, 3);
        ASSERT_EQ(engine::Time::timeScale(), 0.0f) << "the lesson stops the battle";
    }
    gm->SetGameState(c.end);
    StepFrames(3);
    EXPECT_FALSE(Open(UIType::GuideUI));
    EXPECT_FALSE(gm->mIsOnGuide) << "no later prompt is held back";
    EXPECT_EQ(gm->mGuideStepOnScreen, -1);
    EXPECT_FALSE(profile->mGuideStep.contains(3)) << "the lesson comes again with its level";
    if (c.end == GameType::GameSuccess) {
        EXPECT_GT(engine::Time::timeScale(), 0.0f) << "the won level's coins fly on";
        EXPECT_FALSE(gm->isPauseGame);
    } else {
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the fall keeps the battle stopped";
        EXPECT_TRUE(gm->isPauseGame);
        EXPECT_TRUE(Open(UIType::ReviveUI));
    }
}

INSTANTIATE_TEST_SUITE_P(WonOrLost, BattleLessonAtLevelEndTest,
                         ::testing::Values(LessonAtLevelEnd{GameType::GameSuccess, true},
                                           LessonAtLevelEnd{GameType::GameSuccess, false},
                                           LessonAtLevelEnd{GameType::GameFailure, true},
                                           LessonAtLevelEnd{GameType::GameFailure, false}),
                         [](const ::testing::TestParamInfo<LessonAtLevelEnd>& info) {
                             return std::string(info.param.end == GameType::GameSuccess ? "Won" : "Lost") +
                                    (info.param.screenShowing ? "WithTheLessonUp" : "WithItsScreenOnItsWay");
                         });

TEST_F(GameManagerTest, ARunEndedOnTheFurthestSceneUnlocksTheNextOnlyOnAVictory) {
    struct Case {
        int current, maxTheme;
        bool success;
        int expectMax;
        bool expectUnlock;
    };
    for (const Case c : {Case{0, 1, true, 2, true}, Case{0, 1, false, 1, false}, Case{0, 3, true, 3, false},
                         Case{2, 3, true, 4, true}}) {
        profile->mthemeInfo.resize(5);
        profile->mCurrentIdx = c.current;
        profile->mMaxThemeId = c.maxTheme;
        StartLevel(2);
        level.mCurrentCoin = 30;
        level.mCurrentDiamond = 2;
        level.isShowRevive = true;
        int failed = 0;
        const auto token = game::GameEvent::OnLevleFailed.Add([&] { ++failed; });
        gm->LastLevel(c.success);
        game::GameEvent::OnLevleFailed.Remove(token);
        EXPECT_EQ(profile->mMaxThemeId, c.expectMax) << c.current << "/" << c.maxTheme;
        EXPECT_EQ(gm->isUnlock, c.expectUnlock) << c.current << "/" << c.maxTheme;
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(gm->mWave(), 0);
        EXPECT_EQ(gm->mLevelBean().Id, Scene().Star);
        EXPECT_EQ(level.mCurrentCoin, 0);
        EXPECT_EQ(level.mCurrentDiamond, 0);
        EXPECT_FALSE(level.isShowRevive) << "the revive offer comes back for the next run";
        EXPECT_EQ(gm->currentGameType(), GameType::Main);
    }
    // The last scene of the profile has none after it to unlock.
    profile->mthemeInfo.resize(2);
    profile->mCurrentIdx = 1;
    profile->mMaxThemeId = 2;
    gm->LastLevel(true);
    EXPECT_EQ(profile->mMaxThemeId, 2);
    EXPECT_FALSE(gm->isUnlock);
}

TEST_F(GameManagerTest, LeavingThroughThePauseScreenPaysThePurseAndCountsTheLevelsFullyWon) {
    game::UserInfoManager* manager = game::UserInfoManager::Instance();
    for (const int best : {1, 10}) {
        profile->mTotalLevelCount = best;
        StartLevel(6);  // level Id 7
        ASSERT_EQ(gm->mLevelBean().Id, 7);
        level.mCurrentCoin = 12.9f;
        level.mCurrentDiamond = 3;
        const int64_t money = manager->_data.money;
        const int32_t diamonds = manager->_data.mDiamond;
        gm->BackToMain();
        EXPECT_EQ(manager->_data.money, money + 12) << "the fraction is dropped";
        EXPECT_EQ(manager->_data.mDiamond, diamonds + 3);
        EXPECT_EQ(profile->mTotalLevelCount, std::max(best, 6)) << "never lowered";
        EXPECT_EQ(gm->currentGameType(), GameType::Main);
    }
}

TEST_F(GameManagerTest, AFallOffersTheReviveOnceAndASecondFallGoesToTheDefeatScreen) {
    StartLevel(1);
    gm->SetGameState(GameType::GameFailure);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(gm->isPauseGame);
    StepFrames(10);
    EXPECT_TRUE(Open(UIType::ReviveUI));
    EXPECT_TRUE(level.isShowRevive) << "the offer marks itself used";

    level.health = -500;  // felled by a blow far bigger than what was left
    gm->Revive(1);
    EXPECT_FLOAT_EQ(level.health, level.hp);
    EXPECT_FLOAT_EQ(level.invincible, gm->GameConfig()->mReviveInvincibleTime);
    EXPECT_EQ(level.showTower, 1);
    EXPECT_EQ(gm->currentGameType(), GameType::Gameing);
    game::UIManager::Instance()->CloseUI(UIType::ReviveUI);

    gm->SetGameState(GameType::GameFailure);
    StepSeconds(0.4);
    EXPECT_FALSE(Open(UIType::ReviveUI));
    EXPECT_FALSE(Open(UIType::FailureUI));
    StepSeconds(0.2);
    EXPECT_TRUE(Open(UIType::FailureUI));
}

TEST_F(GameManagerTest, AMissingBattleSceneIsNamedAndThePlayerIsBackAtTheMenu) {
    gm->UnregisterLevel(&level);
    config_test::ErrorLog log;
    profile->mCurrentIdx = 7;  // no such scene row, no such scene file
    gm->SetGameState(GameType::None);
    StepFrames(10);
    EXPECT_EQ(gm->currentGameType(), GameType::Main);
    EXPECT_EQ(gm->mLevel, nullptr);
    bool named = false;
    for (const std::string& line : log.lines) named = named || line.find("Scene8.lvscene") != std::string::npos;
    EXPECT_TRUE(named) << "the error names the scene that could not be loaded";
    EXPECT_FALSE(Open(UIType::LoginUI));
}

TEST_F(GameManagerTest, MidnightResetsTheDailyQuestsOnceWithinTwoSeconds) {
    using namespace std::chrono;
    // A clock that reads the virtual real time from a start just before midnight.
    const game::LocalDateTime start = game::LocalDateTime::FromLocal(2026, 3, 14, 23, 59, 58, minutes(60));
    const double t0 = engine::Time::unscaledTimeAsDouble();
    game::LocalClock::SetSource([start, t0] {
        const double passed = engine::Time::unscaledTimeAsDouble() - t0;
        return start + duration_cast<game::LocalDateTime::Ticks>(duration<double>(passed));
    });
    engine::GameObject::Destroy(gm->gameObject());
    StepFrames(1);
    gm = GameManager::Instance();
    gm->RegisterLevel(&level);
    profile->lastRefreshDailyPos = 4;
    profile->todayPlayTimes = 3;
    // Today's quests were started today (a later date would hold them back).
    profile->lastRefreshDailyTime = start;
    int ends = 0;
    const auto token = game::GameEvent::OnTodayEnd.Add([&] { ++ends; });
    StepSeconds(1.0);
    EXPECT_GT(gm->mTimeSpan().count(), 0);
    EXPECT_EQ(ends, 0);
    StepSeconds(3.5);  // midnight passed at 2 s; noticed on a tick one to two seconds later
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(profile->lastRefreshDailyPos, 5);
    EXPECT_EQ(profile->todayPlayTimes, 0);
    EXPECT_GT(gm->mTimeSpan(), duration_cast<GameManager::TimeSpan>(hours(23)));
    StepSeconds(5);
    EXPECT_EQ(ends, 1) << "once per day";
    game::GameEvent::OnTodayEnd.Remove(token);
}

TEST_F(GameManagerTest, AGrantedReviewIsNeverAskedAgainAndAFailedOneIsAskedNextTime) {
    auto failing = std::make_unique<game::LocalReviewPrompt>();
    failing->failLaunchWith = 7;
    gm->SetReviewPrompt(std::move(failing));
    const int launches = game::LocalReviewPrompt::launches;
    gm->OpenReview();
    StepFrames(3);
    EXPECT_EQ(game::LocalReviewPrompt::launches, launches + 1);
    EXPECT_FALSE(profile->isOpenReview);

    static_cast<game::LocalReviewPrompt*>(gm->reviewPrompt())->failLaunchWith = 0;
    static_cast<game::LocalReviewPrompt*>(gm->reviewPrompt())->failRequestWith = 2;
    gm->OpenReview();
    StepFrames(3);
    EXPECT_EQ(game::LocalReviewPrompt::launches, launches + 1) << "a refused request launches nothing";
    EXPECT_FALSE(profile->isOpenReview);

    static_cast<game::LocalReviewPrompt*>(gm->reviewPrompt())->failRequestWith = 0;
    gm->OpenReview();
    StepFrames(3);
    EXPECT_TRUE(profile->isOpenReview);
}

}  // namespace
