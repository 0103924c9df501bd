/*
 * Sends game events and review prompts through the running services and checks what comes out the
 * far end. Events logged on SDKManager go to two back ends, whose rows land in a database in a
 * temporary folder, and the fixture reads them back as text. Log lines are caught by a sink
 * instead. Review steps answer through callbacks as frames pass, so those tests step frames
 * between a call and its check. The services are shared by the whole process, which is why the
 * fixture resets the trackers before each test and closes the store after it.
 */
#include "game/services/SDKManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/analytics/AnalyticsStore.h"
#include "engine/platform/analytics/AttributionTracker.h"
#include "engine/platform/analytics/EventTracker.h"
#include "engine/platform/review/ReviewPrompt.h"
#include "game/core/flow/DataManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/PlatformLog.h"
#include "game/core/util/UtilsLog.h"
#include "game/services/AnalyticsSdkManager.h"
#include "tests/support/AnalyticsRows.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using game::SDKManager;

// Gives each test an empty data folder and trackers that have not started, then undoes the
// process-wide settings a test may have changed: the debug flag, the log sink and the data path.
class SDKManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::EventTracker::ResetForTests();
        engine::AttributionTracker::ResetForTests();
        // The process id in the name keeps test programs running side by side out of each other's
        // database. A folder left by an earlier run with the same id is removed first, so old rows
        // cannot add to the counts.
        folder = fs::temp_directory_path() / ("sw-sdk-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
    }
    void TearDown() override {
        game::UtilsLog::isDebug = false;
        // The sinks set by the tests hold a reference to a local vector, so they must be gone
        // before anything logs again.
        game::PlatformLog::SetSink(nullptr);
        // The database file lies inside the folder, so the store is closed before the folder is
        // deleted.
        engine::AnalyticsStore::Get().Close();
        engine::Application::SetPersistentDataPath({});
        fs::remove_all(folder);
        EngineTest::TearDown();
    }
    // The argument is an SQL condition, and "1" is true for every row. Flushing first makes the
    // events logged just before the call part of what is read.
    std::vector<testing_support::AnalyticsRow> Rows(const char* where = "1") {
        engine::AnalyticsStore::Get().Flush();
        return testing_support::ReadAnalyticsRows((folder / "analytics.sqlite").string(), where);
    }
    // Takes one back end's rows, so an event sent to both appears once. Name and parameters are
    // joined without a space, as in Main_BtnClick_Play{}.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& r : Rows("service = 'event'")) out.push_back(r.name + r.params);
        return out;
    }

    fs::path folder;
};

TEST_F(SDKManagerTest, BootMakesTheCatalogueWhoseFirstFrameStartsBothAnalyticsServicesAndTheAds) {
    game::DataManager::InitAllData();
    ASSERT_NE(game::DataManager::_SDKManager.Get(), nullptr);
    EXPECT_EQ(game::DataManager::_SDKManager.Get(), SDKManager::Instance());
    // Creating the manager must not start the services by itself; the single frame stepped next
    // does.
    EXPECT_FALSE(engine::EventTracker::started());
    StepFrames(1);
    EXPECT_TRUE(engine::EventTracker::started());
    EXPECT_TRUE(engine::AttributionTracker::started());
    EXPECT_TRUE(engine::EventTracker::settings().crashReporting);
    EXPECT_FALSE(engine::EventTracker::settings().messaging);
    game::AnalyticsSdkManager* analytics = game::AnalyticsSdkManager::instance();
    EXPECT_TRUE(analytics->isInit);
    EXPECT_TRUE(analytics->_Sdk->isInit());
    EXPECT_TRUE(analytics->_appSdk->isInit());
    EXPECT_NE(engine::World::Get().Find("Analytics"), nullptr);
    EXPECT_NE(engine::World::Get().Find("adSDK"), nullptr);
}

TEST_F(SDKManagerTest, EveryEventReachesBothServicesEventServiceFirstWithItsParametersInOrder) {
    SDKManager* sdk = SDKManager::Instance();
    // Before the first frame too: nothing raised early is lost.
    sdk->LogEventLevel_Enter(7);
    StepFrames(1);
    sdk->LogEventMain_BtnClick_Play();
    const int offered[] = {12, 3, 45};
    // The same kind of id list is written in three ways, and each is pinned below: 12, 3 and 45
    // become "12345" here, "12,3,45," with a closing comma for GetAll, and "12,3,45" for ReRoll.
    sdk->LogEventGame_Choose(7, 3, offered);
    sdk->LogEventGame_AD_BtnClick_GetAll(7, offered);
    sdk->LogEventGame_ReRoll_Success(7, 12, 3, 45);
    // Two amounts show the number format: 22.5 keeps its fraction, while 150.0 is written as
    // "150".
    sdk->LogEventEnd_AD_Double(7, 22.5f);
    sdk->LogEventEnd_AD_Double(7, 150.0f);
    const int heroes[] = {1, 4}, counts[] = {10, 2};
    sdk->LogEventShop_GetReward_GemChest_150(heroes, counts);
    sdk->LogEventGame_Draw_CastSkill("");
    sdk->LogEventLevelReward_GetFree("Lv.5");
    sdk->LogEventHero_BtnClick_Levelup(4, 9);

    const auto rows = Rows();
    // Eleven events times two back ends.
    ASSERT_EQ(rows.size(), 22u);
    // Rows come in pairs, the event service at the even index and its attribution twin right after
    // it, so a lost or reordered row breaks the pairing.
    for (size_t i = 0; i < rows.size(); i += 2) {
        EXPECT_EQ(rows[i].service, "event");
        EXPECT_EQ(rows[i + 1].service, "attribution");
        EXPECT_EQ(rows[i].name, rows[i + 1].name);
        EXPECT_EQ(rows[i].params, rows[i + 1].params);
    }
    const std::vector<std::string> expected = {
        R"(Level_Enter{"Level_Id":"7"})",
        "Main_BtnClick_Play{}",
        R"(Game_Choose{"Level_Id":"7","Skill_Choose_Id":"3","Skills_Ids":"12345"})",
        R"(Game_AD_BtnClick_GetAll{"Level_Id":"7","Skills_Ids":"12,3,45,"})",
        R"(Game_ReRoll_Success{"Level_Id":"7","Skills_Ids":"12,3,45"})",
        R"(End_AD_Double{"Level_Id":"7","Cash_Amount":"22.5"})",
        R"(End_AD_Double{"Level_Id":"7","Cash_Amount":"150"})",
        R"(Shop_GetReward_GemChest_150{"Card_Id":"1,4","Card_Count":"10,2"})",
        R"(Game_Draw_CastSkill{"Skill_Id":""})",  // an absent value is the empty text, not left out
        R"(LevelReward_GetFree{"Level_Id":"Lv.5"})",
        R"(Hero_BtnClick_Levelup{"Card_Id":"4","Card_Level":"9"})",
    };
    EXPECT_EQ(Events(), expected);
}

TEST_F(SDKManagerTest, LogLinesQuoteTheEventOncePerBackEndWhenTheLogIsOn) {
    std::vector<std::string> lines;
    game::PlatformLog::SetSink([&](game::PlatformLogLevel, std::string_view line) { lines.emplace_back(line); });
    game::AnalyticsSdkManager* analytics = game::AnalyticsSdkManager::instance();
    analytics->InitData();
    SDKManager::Instance()->LogEventFail_Show(4);  // with the log off: nothing
    EXPECT_TRUE(lines.empty());

    game::UtilsLog::isDebug = true;
    SDKManager::Instance()->LogEventFail_Show(4);
    SDKManager::Instance()->LogEventEnd_Show();
    // A null parameter set is logged as 无, unlike End_Show above, whose empty set is logged as {}.
    analytics->LogEvent("Custom", nullptr);
    const std::vector<std::string> expected = {
        R"([APP]:打点事件：Fail_Show --- 打点参数：{"Level_Id":"4"})",
        R"([APP]:打点事件：Fail_Show --- 打点参数：{"Level_Id":"4"})",
        "[APP]:打点事件：End_Show --- 打点参数：{}",
        "[APP]:打点事件：End_Show --- 打点参数：{}",
        "[APP]:打点事件：Custom --- 打点参数：无",
        "[APP]:打点事件：Custom --- 打点参数：无",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(SDKManagerTest, AReviewThatRunsIsRememberedAndAFailedStepAsksAgainNextTime) {
    game::DataManager::InitAllData();
    StepFrames(2);
    game::GameManager* gm = game::GameManager::Instance();
    engine::ReviewPrompt& review = engine::ReviewPrompt::Get();
    std::vector<std::string> lines;
    game::PlatformLog::SetSink([&](game::PlatformLogLevel, std::string_view line) { lines.emplace_back(line); });
    game::UtilsLog::isDebug = true;

    // The failure is armed for one step of one attempt. The third attempt below arms none and
    // reaches the prompt.
    review.FailNext(engine::ReviewPrompt::Step::Request, engine::ReviewErrorCode::ServiceUnavailable);
    gm->OpenReview();
    StepFrames(3);
    EXPECT_FALSE(review.pending());
    EXPECT_FALSE(game::UserInfoManager::Instance()->_data.isOpenReview);
    // The whole list is compared, so the failed request must log exactly one line. After the
    // launch failure just the last line is checked.
    EXPECT_EQ(lines, std::vector<std::string>{"[APP]:requestFlowOperation：-1"});

    review.FailNext(engine::ReviewPrompt::Step::Launch, engine::ReviewErrorCode::InternalError);
    gm->OpenReview();
    StepFrames(4);
    EXPECT_FALSE(game::UserInfoManager::Instance()->_data.isOpenReview);
    EXPECT_EQ(lines.back(), "[APP]:requestFlowOperation：-100");

    gm->OpenReview();
    StepFrames(3);
    EXPECT_TRUE(review.prompting());
    EXPECT_TRUE(review.pending());
    StepFrames(60);  // the prompt waits for the player as long as it takes
    EXPECT_FALSE(game::UserInfoManager::Instance()->_data.isOpenReview);
    // Declining still counts as a review that ran: the flag is saved and the outcome is "not-now".
    EXPECT_TRUE(review.Answer(false));
    StepFrames(3);
    EXPECT_FALSE(review.pending());
    EXPECT_TRUE(game::UserInfoManager::Instance()->_data.isOpenReview);
    EXPECT_EQ(review.lastOutcome(), "not-now");
    // The prompt is already closed, so a second answer is refused.
    EXPECT_FALSE(review.Answer(true));
}

TEST_F(SDKManagerTest, AReviewInfoLaunchesOnceAndOneRequestRunsAtATime) {
    engine::ReviewPrompt& review = engine::ReviewPrompt::Get();
    std::vector<engine::ReviewErrorCode> requests, launches;
    std::optional<engine::ReviewInfo> info;
    auto ask = [&] {
        review.RequestReviewFlow([&](engine::ReviewErrorCode code, std::optional<engine::ReviewInfo> i) {
            requests.push_back(code);
            // The refused request brings no info, and this test keeps it from wiping what the
            // other request delivered.
            if (i) info = i;
        });
    };
    ask();
    ask();
    StepFrames(2);
    // The second request is refused while the first is under way, and its refusal arrives before
    // the first one's success.
    EXPECT_EQ(requests, (std::vector<engine::ReviewErrorCode>{engine::ReviewErrorCode::InvalidRequest,
                                                               engine::ReviewErrorCode::NoError}));
    ASSERT_TRUE(info);
    review.LaunchReviewFlow(*info, [&](engine::ReviewErrorCode c) { launches.push_back(c); });
    StepFrames(2);
    review.Answer(true);
    StepFrames(2);
    // The same info is used a second time. It is refused with InvalidRequest and the prompt count
    // stays at one.
    review.LaunchReviewFlow(*info, [&](engine::ReviewErrorCode c) { launches.push_back(c); });
    StepFrames(2);
    EXPECT_EQ(launches, (std::vector<engine::ReviewErrorCode>{engine::ReviewErrorCode::NoError,
                                                               engine::ReviewErrorCode::InvalidRequest}));
    EXPECT_EQ(review.promptsShown(), 1);
}

}  // namespace
