/*
 * Drives the ad back-end against a simulated local ad network, frame by frame, and checks which
 * callbacks, analytics rows and time scale each request leaves behind. A test picks how the
 * network behaves, waits for a video to load, asks for it through a counting caller and steps far
 * enough for the outcome to arrive. The back-end, the network and the analytics store are reached
 * through process-wide accessors, so the fixture starts them on an empty folder and shuts them
 * down around each test. Most waits are counted in frames; the banner retries need real time to
 * pass as well.
 */
#include "game/services/AdSdkManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/ads/LocalAdNetwork.h"
#include "engine/platform/analytics/AnalyticsStore.h"
#include "game/core/util/TimerCore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/services/AdVideoOverlay.h"
#include "game/services/EditorAdSDK.h"
#include "game/services/MediationAdSdk.h"
#include "game/services/SDKManager.h"
#include "tests/support/AnalyticsRows.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::AdFillMode;
using engine::LocalAdNetwork;
using game::AdSdkManager;
using game::MediationAdSdk;

// Stands where the revive screen, the doubled reward and take-all stand: asks for a video and
// pays the reward from its callbacks the way those screens do.
struct RewardCaller {
    // A close is both counted and recorded with its earned flag, so closedWith tells apart no
    // close, a close without the reward and a repeated close.
    int rewards = 0, notAvailable = 0, showFails = 0, closes = 0;
    std::vector<bool> closedWith;

    void Ask(const char* who = "Revive") {
        // The callbacks capture this, so the caller has to outlive the video it asked for; the
        // tests step past the close before it leaves scope.
        AdSdkManager::instance()->ShowRewardedVideo([this] { ++notAvailable; }, [this] { ++rewards; },
                                                    [this] { ++showFails; },
                                                    [this](bool earned) {
                                                        ++closes;
                                                        closedWith.push_back(earned);
                                                    },
                                                    who);
    }
};

class AdSdkManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test programs running side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("sw-ads-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The data path has to be set before the first frame starts analytics, or the database
        // would not be created in the folder that EventNames reads.
        engine::Application::SetPersistentDataPath(folder.string());
        game::SDKManager::Instance();
        StepFrames(1);  // its first frame starts the analytics and the ad back-end
    }
    void TearDown() override {
        // Timers are cancelled first so that no retry fires into a back-end being taken down, and
        // the store is closed before its folder is deleted from under it.
        game::TimerCore::CancelAll();
        engine::AnalyticsStore::Get().Close();
        engine::Application::SetPersistentDataPath({});
        fs::remove_all(folder);
        EngineTest::TearDown();
    }
    MediationAdSdk* sdk() { return dynamic_cast<MediationAdSdk*>(AdSdkManager::instance()); }
    LocalAdNetwork& network() { return LocalAdNetwork::Get(); }
    void WaitForVideo() {
        for (int i = 0; i < 600 && !sdk()->IsRewardedVideoAvailable(); ++i) StepFrames(1);
        // A failed ASSERT returns from this helper alone; the calling test carries on and reports
        // its own failures too.
        ASSERT_TRUE(sdk()->IsRewardedVideoAvailable());
    }
    std::vector<std::string> EventNames(const char* like) {
        // Rows may still be waiting in memory, so they are flushed before the database file is
        // read.
        engine::AnalyticsStore::Get().Flush();
        std::vector<std::string> names;
        const std::string where = std::string("service = 'event' AND name LIKE '") + like + "'";
        for (const auto& r : testing_support::ReadAnalyticsRows((folder / "analytics.sqlite").string(), where.c_str()))
            names.push_back(r.name + (r.params == "{}" ? "" : r.params));
        return names;
    }

    fs::path folder;
};

TEST_F(AdSdkManagerTest, TheBackEndIsOneMediationSdkOnAnObjectThatSurvivesSceneLoads) {
    game::BaseAdSdk* first = AdSdkManager::instance();
    ASSERT_NE(dynamic_cast<MediationAdSdk*>(first), nullptr);
    EXPECT_EQ(AdSdkManager::instance(), first);
    EXPECT_EQ(first->gameObject()->name(), "adSDK");
    StepFrames(30);
    EXPECT_TRUE(first->isInit);
}

// One row gives the network's mode and everything the caller and the analytics should see for it.
// An empty closedWith means the close callback must not run at all, which differs from a close
// with false.
struct OutcomeCase {
    AdFillMode mode;
    int rewards, notAvailable, showFails;
    std::vector<bool> closedWith;
    const char* outcome;
    std::vector<std::string> events;
};

TEST_F(AdSdkManagerTest, EveryOutcomeReachesTheCallerThroughExactlyTheRightCallbacks) {
    const std::vector<OutcomeCase> cases = {
        {AdFillMode::Fill, 1, 0, 0, {true}, "rewarded", {"RewardVideo_ShowChance", "RewardVideo_ShowSuccess"}},
        {AdFillMode::CloseEarly, 0, 0, 0, {false}, "closed-early", {"RewardVideo_ShowChance"}},
        {AdFillMode::Fail, 0, 0, 1, {}, "display-failed",
         {"RewardVideo_ShowChance", R"(RewardVideo_ShowFail{"Reason":"the local network could not display the ad"})"}},
        {AdFillMode::NoFill, 0, 1, 0, {}, "not-available", {}},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(engine::AdFillModeName(c.mode));
        // Each case restarts the whole fixture, so the database holds the rows of a single request
        // and the count of one ads row below can be exact.
        TearDown();
        SetUp();
        WaitForVideo();
        // The mode changes after a video has loaded, so the NoFill case checks that the request
        // itself is turned down, not that loading failed.
        network().SetMode(c.mode);
        // 1.5 is neither stopped nor normal speed, so a request that wrongly reset the scale to 1
        // would be noticed as well as one that stopped it.
        engine::Time::SetTimeScale(1.5f);
        RewardCaller caller;
        caller.Ask();
        StepFrames(60 * 10);  // long past the video's end and its close

        EXPECT_EQ(caller.rewards, c.rewards);
        EXPECT_EQ(caller.notAvailable, c.notAvailable);
        EXPECT_EQ(caller.showFails, c.showFails);
        EXPECT_EQ(caller.closedWith, c.closedWith);
        EXPECT_EQ(sdk()->lastOutcome(), c.outcome);
        EXPECT_FALSE(sdk()->isOnShowAds);
        EXPECT_EQ(EventNames("RewardVideo_%"), c.events);
        // A shown video stops game time and leaves it stopped for the caller to resume; a request
        // that found no video touches nothing.
        EXPECT_EQ(engine::Time::timeScale(), c.mode == AdFillMode::NoFill ? 1.5f : 0.0f);
        // The caller and the outcome are kept for the makers.
        engine::AnalyticsStore::Get().Flush();
        const auto ads = testing_support::ReadAnalyticsRows((folder / "analytics.sqlite").string(), "service = 'ads'");
        ASSERT_EQ(ads.size(), 1u);
        EXPECT_EQ(ads[0].params, std::string(R"({"Caller":"Revive","Outcome":")") + c.outcome + "\"}");
    }
}

TEST_F(AdSdkManagerTest, TheNextVideoLoadsAfterEveryShownOrFailedOne) {
    // The rounds share one back-end on purpose: the wait at the top of a round depends on the load
    // that followed the previous round's video.
    for (AdFillMode mode : {AdFillMode::Fill, AdFillMode::Fail, AdFillMode::CloseEarly}) {
        SCOPED_TRACE(engine::AdFillModeName(mode));
        WaitForVideo();
        network().SetMode(mode);
        RewardCaller caller;
        caller.Ask();
        // Asking uses up the loaded video at once, before any frame has run; the 600 frames after
        // it leave time for the next load.
        EXPECT_FALSE(sdk()->IsRewardedVideoAvailable());
        StepFrames(60 * 10);
        EXPECT_TRUE(sdk()->IsRewardedVideoAvailable());
    }
}

TEST_F(AdSdkManagerTest, APlayerClosingBeforeTheRewardGetsNothingAndAfterItGetsItOnce) {
    network().SetAutoClose(false);  // a window overlay: the player closes it
    WaitForVideo();
    RewardCaller early;
    early.Ask("Double");
    // Sixty frames in, the reward is not yet due. The click is recorded as an event but must not
    // count as earning it.
    StepFrames(60);
    network().Click();
    network().Close();
    StepFrames(2);
    EXPECT_EQ(early.rewards, 0);
    EXPECT_EQ(early.closedWith, std::vector<bool>{false});

    WaitForVideo();
    RewardCaller late;
    late.Ask("GetAll");
    // By 360 frames the reward has been paid while the video is still on screen; the close
    // callback waits for Close, and closing must not pay a second time.
    StepFrames(60 * 6);
    EXPECT_EQ(late.rewards, 1);
    EXPECT_TRUE(network().showing());  // waiting for the player
    EXPECT_TRUE(late.closedWith.empty());
    network().Close();
    StepFrames(2);
    EXPECT_EQ(late.rewards, 1);
    EXPECT_EQ(late.closedWith, std::vector<bool>{true});
    // The query covers both videos of this test, so exactly one row also shows that the second,
    // unclicked video added none.
    EXPECT_EQ(EventNames("RewardVideo_Click"), std::vector<std::string>{"RewardVideo_Click"});
}

TEST_F(AdSdkManagerTest, ASecondRequestWhileAVideoPlaysIsNotAvailableAndTheFirstKeepsItsReward) {
    WaitForVideo();
    RewardCaller first, second;
    first.Ask("Revive");
    StepFrames(30);
    second.Ask("Chest");
    StepFrames(60 * 10);
    EXPECT_EQ(second.notAvailable, 1);
    // The sum is zero only if none of the other three callbacks ran, so the refused caller hears a
    // single answer and nothing later when the first video ends.
    EXPECT_EQ(second.rewards + second.closes + second.showFails, 0);
    EXPECT_EQ(first.rewards, 1);
    EXPECT_EQ(first.closedWith, std::vector<bool>{true});
}

// The screens that offer a video (the skill choice, the revive offer, the result screen) stop
// game time, so a retry waiting on game time would never come while one of them is open.
TEST_F(AdSdkManagerTest, FailedLoadsRetryOnRealTimeWithADoublingDelayCappedAt64SecondsWhateverTheTimeScale) {
    struct Case {
        const char* what;
        float timeScale;
        bool interstitial;
    };
    for (const Case c : {Case{"videos, game time running", 1.0f, false},
                         Case{"videos, a screen has stopped game time", 0.0f, false},
                         Case{"videos, the player's fastest speed", 3.0f, false},
                         Case{"interstitials, a screen has stopped game time", 0.0f, true}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();  // a fresh back-end, its first load still on its way
        LocalAdNetwork& n = network();
        // Loads that fail without a delay of their own leave the retry wait as nearly all of the
        // gap between two failures.
        n.timing().loadSeconds = 0.0f;
        n.SetMode(AdFillMode::NoFill);
        engine::Time::SetTimeScale(c.timeScale);
        // Whatever was loading when the mode changed fails first, then the retries follow.
        std::vector<double> failures;
        engine::Event<int>& failed = c.interstitial ? n.OnInterstitialLoadFailed : n.OnRewardedLoadFailed;
        auto token = failed.Add([&](int) { failures.push_back(engine::Time::unscaledTimeAsDouble()); });
        // A reference, not a copy, so the checks below read the live counter. It is bound after
        // SetUp because the restart may replace the component that holds it.
        const int& attempts = c.interstitial ? sdk()->retryAttempt : sdk()->RewardretryAttempt;
        const double dt = 1.0 / 20.0;
        // Eight failures give seven gaps, 2+4+8+16+32+64+64 = 190 s of stepped time; the limit of
        // 260 s at 20 frames a second leaves room for that.
        for (int i = 0; i < 20 * 260 && failures.size() < 8; ++i) StepFrames(1, dt);
        // The handler writes to a local vector, so it is removed before the vector goes out of
        // scope, and before the continue below can skip the rest.
        failed.Remove(token);
        EXPECT_EQ(failures.size(), 8u);
        // With fewer failures the gap loop would index past the end of the vector, so the case
        // stops here after the expectation has reported it.
        if (failures.size() != 8u) continue;
        const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
        // The tolerance of 0.2 s is four frames of 0.05 s. The sixth wait is 64 s and the seventh
        // would double to 128 s but for the cap, while the attempt count goes on to 8.
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 0.2) << i;
        EXPECT_EQ(attempts, 8);

        // Fill again: the next retry, within 64 s of real time, loads and the count starts over.
        n.SetMode(AdFillMode::Fill);
        // Seventy seconds of stepped time outlast the longest wait of 64 s, so the pending retry
        // must have fired whatever point it had reached.
        StepFrames(20 * 70, dt);
        EXPECT_EQ(attempts, 0);
        EXPECT_TRUE(c.interstitial ? sdk()->IsInterstitialReady() : sdk()->IsRewardedVideoAvailable());
    }
}

TEST_F(AdSdkManagerTest, AFailedBannerRetriesOnWallClockTimeFiveAttemptsAtMost) {
    MediationAdSdk* ads = sdk();
    ads->bannerRetrySeconds = 0.01f;
    network().timing().loadSeconds = 0.0f;
    network().SetMode(AdFillMode::NoFill);
    // Showing comes before loading, so the wish to be visible is already set when a load later
    // succeeds.
    ads->ShowBanner();
    ads->LoadBanner(game::AdBannerPosition::TOP);
    for (int i = 0; i < 400 && ads->bannerLoadRetryCount < 5; ++i) {
        StepFrames(1);
        // Stepping frames does not advance the wall clock, so a short real sleep lets the 0.01 s
        // retry come due between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // At least 100 ms more, ten times the retry delay, gives a sixth attempt every chance to
    // happen; the count must still be 5.
    for (int i = 0; i < 50; ++i) {
        StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(ads->bannerLoadRetryCount, 5);
    EXPECT_FALSE(ads->bannerLoaded);

    // A banner that loads shows at once when it should be visible.
    network().SetMode(AdFillMode::Fill);
    // A new request loads even though the earlier retries are used up, and two frames are enough
    // because loading takes no time here.
    ads->LoadBanner(game::AdBannerPosition::BOTTOM);
    StepFrames(2);
    EXPECT_TRUE(ads->bannerLoaded);
    EXPECT_TRUE(ads->bannerShowed);
    EXPECT_TRUE(network().bannerVisible());
    ads->HideBanner();
    EXPECT_FALSE(network().bannerVisible());
}

TEST_F(AdSdkManagerTest, TheEditorBackEndGrantsAtOnce) {
    engine::GameObject* go = engine::GameObject::Create("editor");
    auto* editor = go->AddComponent<game::EditorAdSDK>();
    int rewards = 0, notAvailable = 0;
    std::vector<bool> closes;
    EXPECT_TRUE(editor->IsRewardedVideoAvailable());
    editor->ShowRewardedVideo([&] { ++notAvailable; }, [&] { ++rewards; }, nullptr,
                              [&](bool earned) { closes.push_back(earned); });
    // No frame is stepped before these checks, so the reward and the close must both have arrived
    // inside the call itself.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(notAvailable, 0);
    EXPECT_EQ(closes, std::vector<bool>{true});
    // Empty callbacks are allowed everywhere.
    editor->ShowRewardedVideo(nullptr, nullptr, nullptr, nullptr);
    sdk()->ShowRewardedVideo(nullptr, nullptr, nullptr, nullptr);
    // The frames let callbacks that arrive later also meet the empty functions.
    StepFrames(60 * 10);
}

TEST_F(AdSdkManagerTest, InterstitialsNotReadySayNotAvailableAndOneThatRunsPaysItsSuccessOnce) {
    MediationAdSdk* ads = sdk();
    network().SetMode(AdFillMode::NoFill);
    int loadFails = 0;
    ads->LoadInterstitial([&] { ++loadFails; });
    StepFrames(120);
    EXPECT_EQ(loadFails, 1);
    int notAvailable = 0, success = 0, fail = 0;
    ads->ShowInterstitial([&] { ++notAvailable; }, [&] { ++success; }, [&] { ++fail; }, nullptr);
    // The refusal comes inside the call, with no frame in between.
    EXPECT_EQ(notAvailable, 1);

    network().SetMode(AdFillMode::Fill);
    ads->LoadInterstitial(nullptr);
    // The earlier failure may have left a retry waiting, so the limit of 4200 frames is generous;
    // the loop ends as soon as one is ready.
    for (int i = 0; i < 60 * 70 && !ads->IsInterstitialReady(); ++i) StepFrames(1);
    ASSERT_TRUE(ads->IsInterstitialReady());
    ads->ShowInterstitial([&] { ++notAvailable; }, [&] { ++success; }, [&] { ++fail; }, nullptr);
    StepFrames(60 * 6);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    EXPECT_FALSE(ads->isOnShowAds);
}

}  // namespace

namespace {

TEST_F(AdSdkManagerTest, TheVideoOverlayCountsDownAboveEveryScreenAndItsCloseButtonEndsTheVideo) {
    network().SetAutoClose(false);  // as in the window
    WaitForVideo();
    RewardCaller early;
    early.Ask("Revive");
    // The overlay may not exist until the first video opens, so the pointer is tested before its
    // object is asked whether it is active.
    for (int i = 0; i < 120 && !(game::AdVideoOverlay::current() && game::AdVideoOverlay::current()->gameObject()->activeSelf()); ++i)
        StepFrames(1);
    game::AdVideoOverlay* overlay = game::AdVideoOverlay::current();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->gameObject()->activeSelf());
    ASSERT_NE(overlay->ui_Countdown, nullptr);
    ASSERT_NE(overlay->ui_Close, nullptr);
    EXPECT_EQ(overlay->gameObject()->GetComponent<engine::ui::Canvas>()->sortingOrder(), game::AdVideoOverlay::kSortingOrder);
    StepFrames(90);
    EXPECT_EQ(overlay->ui_Countdown->text(), "Reward in 4 s");
    // Pressing the button takes the player's own way out, where the other tests call the network's
    // Close directly; the caller must see the same close without a reward.
    ASSERT_TRUE(overlay->ui_Close->Press());
    StepFrames(2);
    EXPECT_EQ(early.closedWith, std::vector<bool>{false});
    EXPECT_EQ(early.rewards, 0);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());

    WaitForVideo();
    RewardCaller late;
    late.Ask("Double");
    StepFrames(60 * 6);
    // Closing hides the overlay and does not destroy it, so the pointer taken during the first
    // video still names the one in use now.
    EXPECT_EQ(game::AdVideoOverlay::current(), overlay);  // loaded once, then kept
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_EQ(overlay->ui_Countdown->text(), "Reward earned");
    ASSERT_TRUE(overlay->ui_Close->Press());
    StepFrames(2);
    EXPECT_EQ(late.rewards, 1);
    EXPECT_EQ(late.closedWith, std::vector<bool>{true});
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

}  // namespace
