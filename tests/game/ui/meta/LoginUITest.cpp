// The shipped loading screen: how long it stays on real time, with and without a battle scene
// to wait for, what it does to game time, and what it restarts when it goes.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/flow/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/ui/meta/LoginUI.h"
#include "tests/support/EngineTest.h"

namespace {

using game::GameManager;
using game::LoginUI;
using game::UIManager;
using game::UIType;

// A power of two is exact in binary, so 64 frames add up to exactly one second. The default-time
// test compares elapsed time with 1.0 and needs this; a step of 1/60 would leave a rounding error.
constexpr double kLoginFrame = 1.0 / 64.0;

// Opens the real screen and steps it in fixed frames, while a counter stands in for the tower
// restart. The tests can thus see whether closing asked for a restart without having a battle
// scene.
class LoginUITest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoginUI::RestartHeroTower = [this] { ++restarts; };
        // Starting unpaused and at scale 1 means that a pause or a zero time scale seen later was
        // set by the screen.
        GameManager::Instance()->isPauseGame = false;  // as in a running level
        engine::Time::SetTimeScale(1);
    }
    void TearDown() override {
        // The hook is static and the counting lambda holds this fixture's pointer, so it must be
        // put back before the fixture is destroyed.
        LoginUI::RestartHeroTower = &LoginUI::RestartLoadedHeroTower;
        EngineTest::TearDown();
    }
    LoginUI* Open(bool waitForScene) {
        LoginUI* screen = nullptr;
        UIManager::Instance()->ShowUI<LoginUI>(UIType::LoginUI, waitForScene, [&](LoginUI* s) { screen = s; });
        // The callback may arrive some frames after the request. After three frames without it the
        // result is null.
        for (int i = 0; i < 3 && !screen; ++i) StepFrames(1, kLoginFrame);
        return screen;
    }
    // Measured on unscaled time because the screen sets the time scale to 0, which would freeze a
    // scaled clock.
    static float Elapsed(const LoginUI* s) { return engine::Time::unscaledTime() - s->_time; }
    static bool Shown(const LoginUI* s) { return s->gameObject()->activeSelf(); }

    int restarts = 0;
};

TEST_F(LoginUITest, WithNothingToWaitForItStaysExactlyItsDefaultTimeThenResumesPlay) {
    LoginUI* screen = Open(false);
    ASSERT_NE(screen, nullptr);
    ASSERT_FLOAT_EQ(screen->mDefaultTime, 1);
    // The last pass steps to exactly 1.0 s and still expects the screen to be shown. Closing
    // belongs to the following frame, stepped separately below.
    while (Elapsed(screen) < 1.0f) {
        StepFrames(1, kLoginFrame);
        ASSERT_TRUE(Shown(screen)) << "closed early, at " << Elapsed(screen) << " s";
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
        EXPECT_TRUE(GameManager::Instance()->isPauseGame);
    }
    EXPECT_FLOAT_EQ(Elapsed(screen), 1.0f);
    EXPECT_FLOAT_EQ(screen->mSlider->fillAmount(), 1.0f);
    EXPECT_EQ(restarts, 0);

    StepFrames(1, kLoginFrame);
    EXPECT_FALSE(Shown(screen));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(GameManager::Instance()->currentGameType(), game::GameType::Gameing);
    EXPECT_FALSE(GameManager::Instance()->isPauseGame);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f) << "a fresh profile's game speed";
    EXPECT_TRUE(UIManager::OpenScreenNames() == std::vector<std::string>{"ToastUI"});
}

TEST_F(LoginUITest, WaitingForASceneItFillsWithTimeAndTopsUpOnceTheSceneIsReady) {
    LoginUI* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    StepSeconds(0.5, kLoginFrame);
    // The bar shows elapsed time over the default of one second. The tolerance is a little more
    // than one frame, 1/64 or about 0.016.
    EXPECT_NEAR(screen->mSlider->fillAmount(), 0.5f, 0.02f);
    // Three seconds in all, well past the default time: the bar stops at full, but the screen
    // waits for the scene.
    StepSeconds(2.5, kLoginFrame);
    EXPECT_TRUE(Shown(screen)) << "no scene yet";
    EXPECT_FLOAT_EQ(screen->mSlider->fillAmount(), 1.0f);

    screen->mSlider->SetFillAmount(0.5f);  // a top-up from part way shows as one
    screen->mIsLoadSuccess = true;
    // Eight frames must lift the bar from 0.5 to above 0.6 without filling it. Eight more must
    // fill it and close the screen, so the top-up is gradual yet takes at most a quarter second.
    StepSeconds(0.125, kLoginFrame);
    EXPECT_TRUE(Shown(screen));
    EXPECT_GT(screen->mSlider->fillAmount(), 0.6f);
    EXPECT_LT(screen->mSlider->fillAmount(), 1.0f);
    StepSeconds(0.125, kLoginFrame);
    EXPECT_FALSE(Shown(screen));
    EXPECT_EQ(restarts, 0) << "a freshly loaded scene starts its own tower";
    EXPECT_EQ(GameManager::Instance()->currentGameType(), game::GameType::Gameing);
}

TEST_F(LoginUITest, OpeningAgainStartsTheCountAfresh) {
    LoginUI* screen = Open(true);
    StepSeconds(0.5, kLoginFrame);
    screen->mIsLoadSuccess = true;
    // Shows the screen again while it is still open, this time with no scene to wait for. The same
    // instance is reused, so the ready flag, the wait flag and the start time must all be reset.
    UIManager::Instance()->ShowUI<LoginUI>(UIType::LoginUI, false);
    EXPECT_FALSE(screen->mIsLoadSuccess);
    EXPECT_FALSE(screen->_isNeedLoadScene);
    EXPECT_FLOAT_EQ(Elapsed(screen), 0);
    StepSeconds(0.5, kLoginFrame);
    EXPECT_TRUE(Shown(screen));
}

}  // namespace
