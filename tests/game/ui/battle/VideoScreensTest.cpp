// The screens that offer rewarded videos, on their shipped layouts, with a stand-in ad back-end
// that answers as the test says: the choice screen's take-all, the revive offer and the result
// screen's one-and-a-half payout; and their deal and countdown timing around the video.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/ads/RewardedVideo.h"
#include "game/ui/battle/ChooseUI.h"
#include "game/ui/battle/FailureUI.h"
#include "game/ui/battle/ReviveUI.h"
#include "tests/game/core/flow/FlowFixture.h"

namespace {

using game::GameType;
using game::RewardedVideo;
using game::UIType;

// The last request to the stand-in ad back-end; the test answers it.
struct Request {
    RewardedVideo::Action onNotAvailable, onShowSuccess, onShowFail;
    RewardedVideo::CloseAction onAdClose;
};

class VideoScreensTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        RewardedVideo::SetProvider([this](RewardedVideo::Action notAvailable, RewardedVideo::Action success,
                                          RewardedVideo::Action fail, RewardedVideo::CloseAction close) {
            request = {std::move(notAvailable), std::move(success), std::move(fail), std::move(close)};
        });
    }
    void TearDown() override {
        RewardedVideo::SetProvider(nullptr);
        FlowTest::TearDown();
    }
    template <class T>
    T* Screen(UIType type) {
        game::UICache* cache = game::UIManager::Instance()->GetUI(type);
        return cache && cache->UI() ? dynamic_cast<T*>(cache->UI()) : nullptr;
    }
    Request request;
};

TEST_F(VideoScreensTest, TheChoiceButtonsWaitForTheDealAndTakeAllNeedsAWatchedVideo) {
    StartLevel(0);
    int closed = 0;
    game::UIManager::Instance()->ShowUI(UIType::ChooseUI, std::function<void()>([&closed] { ++closed; }));
    StepFrames(2);
    auto* choose = Screen<game::ChooseUI>(UIType::ChooseUI);
    ASSERT_NE(choose, nullptr);
    ASSERT_NE(choose->ui_GetAll, nullptr);
    EXPECT_FALSE(choose->ui_GetAll->interactable()) << "cards are being dealt";
    EXPECT_FALSE(choose->ui_ReRoll->interactable());
    StepSeconds(1.0);
    EXPECT_TRUE(choose->ui_GetAll->interactable());
    EXPECT_TRUE(choose->ui_ReRoll->interactable());

    // Failed, then closed early: the button comes back and the cards stay.
    choose->OnButtonClick(choose->ui_GetAll);
    EXPECT_FALSE(choose->ui_GetAll->interactable());
    ASSERT_TRUE(request.onShowFail);
    request.onShowFail();
    EXPECT_TRUE(choose->ui_GetAll->interactable());
    choose->OnButtonClick(choose->ui_GetAll);
    request.onAdClose(false);
    EXPECT_TRUE(Open(UIType::ChooseUI));
    EXPECT_EQ(closed, 0);

    // Watched: all cards are taken and the screen closes, calling the flow back once.
    choose->OnButtonClick(choose->ui_GetAll);
    request.onShowSuccess();
    StepSeconds(1.0);  // it slides out
    EXPECT_FALSE(Open(UIType::ChooseUI));
    EXPECT_EQ(closed, 1);
    request.onAdClose(true);  // the close report after the reward changes nothing
    EXPECT_EQ(closed, 1);
}

TEST_F(VideoScreensTest, WithoutAnAdBackEndTakeAllIsNotAvailable) {
    RewardedVideo::SetProvider(nullptr);
    StartLevel(0);
    game::UIManager::Instance()->ShowUI(UIType::ChooseUI);
    StepSeconds(1.0);
    auto* choose = Screen<game::ChooseUI>(UIType::ChooseUI);
    ASSERT_NE(choose, nullptr);
    choose->OnButtonClick(choose->ui_GetAll);
    StepFrames(2);
    EXPECT_TRUE(choose->ui_GetAll->interactable());
    EXPECT_TRUE(Open(UIType::ChooseUI));
}

TEST_F(VideoScreensTest, AWatchedReviveRestoresTheTowerAndTheCountdownWaitsForTheVideo) {
    StartLevel(1);
    level.health = 0;
    gm->SetGameState(GameType::GameFailure);
    StepFrames(5);
    auto* offer = Screen<game::ReviveUI>(UIType::ReviveUI);
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(offer->ui_Revive, nullptr);
    StepSeconds(1.5);
    EXPECT_EQ(offer->ui_CountDown->text(), "5");
    offer->OnButtonClick(offer->ui_Revive);
    EXPECT_FALSE(offer->ui_Revive->interactable());
    StepSeconds(6.0);  // the countdown waits while the video plays
    EXPECT_TRUE(Open(UIType::ReviveUI));
    EXPECT_FALSE(Open(UIType::FailureUI));
    EXPECT_EQ(offer->ui_CountDown->text(), "5");
    request.onAdClose(false);  // closed early: no reward, the countdown goes on
    EXPECT_TRUE(offer->ui_Revive->interactable());
    StepSeconds(1.0);
    EXPECT_EQ(offer->ui_CountDown->text(), "4");
    offer->OnButtonClick(offer->ui_Revive);
    request.onShowSuccess();
    StepSeconds(1.0);
    EXPECT_FALSE(Open(UIType::ReviveUI));
    EXPECT_FALSE(Open(UIType::FailureUI));
    EXPECT_EQ(gm->currentGameType(), GameType::Gameing);
    EXPECT_FLOAT_EQ(level.health, level.hp);
    EXPECT_TRUE(level.isShowRevive) << "one revive per run";
}

TEST_F(VideoScreensTest, NoVideoOrAFailedOneLetsTheReviveCountdownRunOnToDefeat) {
    for (const bool failed : {false, true}) {
        StartLevel(1);
        gm->SetGameState(GameType::GameFailure);
        StepFrames(5);
        auto* offer = Screen<game::ReviveUI>(UIType::ReviveUI);
        ASSERT_NE(offer, nullptr);
        offer->OnButtonClick(offer->ui_Revive);
        if (failed)
            request.onShowFail();  // no close report follows a failure
        else
            request.onNotAvailable();
        EXPECT_TRUE(offer->ui_Revive->interactable());
        StepSeconds(6.5);
        EXPECT_TRUE(Open(UIType::FailureUI)) << (failed ? "failed" : "not available");
        game::UIManager::Instance()->TryCloseUI(UIType::FailureUI);
        gm->SetGameState(GameType::Main);
        level.isShowRevive = false;
        StepSeconds(1.0);
    }
}

TEST_F(VideoScreensTest, AWatchedVideoPaysOneAndAHalfTimesThePurseOnce) {
    StartLevel(2);
    level.mCurrentCoin = 101;
    level.mCurrentDiamond = 3;
    game::UIManager::Instance()->ShowUI(UIType::FailureUI, false);
    StepFrames(5);
    auto* result = Screen<game::FailureUI>(UIType::FailureUI);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->ui_WatchAd, nullptr);
    game::UserInfoManager* manager = game::UserInfoManager::Instance();
    const int64_t money = manager->_data.money;
    const int32_t diamonds = manager->_data.mDiamond;

    result->OnButtonClick(result->ui_WatchAd);
    request.onShowFail();
    EXPECT_TRUE(result->ui_WatchAd->interactable());
    EXPECT_EQ(manager->_data.money, money);

    result->OnButtonClick(result->ui_WatchAd);
    request.onShowSuccess();
    result->OnButtonClick(result->ui_Back);  // during the payout: no second payment
    EXPECT_EQ(manager->_data.money, money);
    StepSeconds(2.0);  // the payout waits for its animation
    EXPECT_EQ(manager->_data.money, money + 152);
    EXPECT_EQ(manager->_data.mDiamond, diamonds + 5);
    EXPECT_FALSE(Open(UIType::FailureUI));
    EXPECT_EQ(gm->currentGameType(), GameType::Main);
}

}  // namespace
