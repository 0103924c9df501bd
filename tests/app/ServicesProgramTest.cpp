// The services through the real program: the ads and review parts of the console, and the
// analytics report over a database of recorded play.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/analytics/AnalyticsStore.h"
#include "tests/app/ProgramRunner.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using engine::AnalyticsParams;

// Checks the ads, the review prompt and the analytics report through the real program, which Run
// starts on this fixture's data folder. Console tests send a script and read reply n for input
// line n. The report test instead writes the database from the test process with Event and Ad,
// then lets the program read it. For that, the persistent data path must be set before the first
// record, and the store closed before Run. The store and the path are shared by the whole process,
// so TearDown resets both.
class ServicesProgramTest : public testing::Test {
protected:
    // Runs before the scratch member is destroyed, so the database is closed while its folder
    // still exists.
    void TearDown() override {
        engine::AnalyticsStore::Get().Close();
        engine::Application::SetPersistentDataPath({});
    }
    fs::path DataDir() const { return scratch.path() / "data"; }
    // Creates the data folder first, so a test may also write files into it after its first Run.
    program_test::Run Run(const std::string& args, const std::string& input = {}) {
        fs::create_directories(DataDir());
        return program_test::RunProgram(args + " --data-dir '" + DataDir().string() + "'", input, scratch.path());
    }
    static ordered_json Answer(const program_test::Run& r, size_t i) {
        if (i >= r.lines.size()) return {};
        return ordered_json::parse(r.lines[i], nullptr, false);
    }
    // Records one event as both analytics services do.
    static void Event(const char* name, AnalyticsParams params = {}) {
        // The same event is stored under two services, and the report must count the pair once.
        engine::AnalyticsStore::Get().Record("event", name, &params);
        engine::AnalyticsStore::Get().Record("attribution", name, &params);
    }
    // An ad result is one record under "ads", outside the event count.
    static void Ad(const char* caller, const char* outcome) {
        const AnalyticsParams p{{"Caller", caller}, {"Outcome", outcome}};
        engine::AnalyticsStore::Get().Record("ads", "RewardedVideo", &p);
    }

    program_test::ScratchFolder scratch{"sw-services-program"};
};

TEST_F(ServicesProgramTest, TheConsoleSetsTheAdModeAndReportsTheAdsAndTheReviewPrompt) {
    // The first two seconds let the ads initialise and load before the state is read at index 1.
    const auto r = Run("--headless --console",
                       "{\"cmd\":\"step\",\"seconds\":2}\n{\"cmd\":\"state\"}\n"
                       "{\"cmd\":\"ads\",\"mode\":\"nofill\"}\n{\"cmd\":\"ads\",\"mode\":\"sometimes\"}\n"
                       "{\"cmd\":\"ads\",\"action\":\"close\"}\n{\"cmd\":\"review\",\"answer\":\"rate\"}\n"
                       "{\"cmd\":\"ads\",\"mode\":\"fill\"}\n{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const ordered_json state = Answer(r, 1);
    ASSERT_TRUE(state["ads"].is_object()) << r.lines[1];
    EXPECT_EQ(state["ads"]["mode"], "fill");
    EXPECT_EQ(state["ads"]["initialised"], true);
    EXPECT_EQ(state["ads"]["loaded"], true);
    EXPECT_EQ(state["ads"]["showing"], false);
    EXPECT_TRUE(state["ads"]["lastOutcome"].is_null());
    // Compared as a whole, so a new field in the review part has to be added here.
    EXPECT_EQ(state["review"], ordered_json::parse(R"({"requests":0,"launches":0,"pending":false,"prompting":false,"shown":0,"lastOutcome":null})"));
    // The parts come after the boot's own.
    std::vector<std::string> keys;
    // ordered_json keeps the keys as the program wrote them, so positions can be compared; a
    // sorting json type would put "ads" before "profile" whatever was written. A missing "ads"
    // would also pass as the end position, but is_object above rules that out.
    for (const auto& [k, v] : state.items()) keys.push_back(k);
    EXPECT_GT(std::find(keys.begin(), keys.end(), "ads") - keys.begin(),
              std::find(keys.begin(), keys.end(), "profile") - keys.begin());

    EXPECT_EQ(Answer(r, 2)["ads"]["mode"], "nofill");
    EXPECT_EQ(Answer(r, 2)["ads"]["loaded"], false);  // held ads are withdrawn
    EXPECT_EQ(Answer(r, 3)["ok"], false);
    // The refusal has to list the accepted modes.
    EXPECT_NE(Answer(r, 3)["error"].get<std::string>().find("fill, nofill, fail or close-early"), std::string::npos);
    EXPECT_EQ(Answer(r, 4)["error"], "ads: no ad is on screen");
    EXPECT_EQ(Answer(r, 5)["error"], "review: no review prompt is waiting for an answer");
    EXPECT_EQ(Answer(r, 6)["ok"], true);
}

TEST_F(ServicesProgramTest, TheReportCountsTheFunnelTheAdsTheSpellsAndTheGuideSteps) {
    // The same folder Run passes as --data-dir, so both processes use one database.
    engine::Application::SetPersistentDataPath(DataDir().string());
    fs::create_directories(DataDir());
    // A first session: a run won on level 1, lost on level 2 after a revive and a second fall.
    Event("Main_BtnClick_Play");
    Event("Guide_Show", {{"Guide_Id", "0"}});
    Event("Guide_Click", {{"Guide_Id", "0"}});
    Event("Level_Enter", {{"Level_Id", "1"}});
    Event("Game_Draw_CastSkill", {{"Skill_Id", "circle"}});
    Event("Level_Finish", {{"Level_Id", "1"}});
    Event("Level_Enter", {{"Level_Id", "2"}});
    Event("Fail_Show", {{"Level_Id", "2"}});
    Ad("Revive", "rewarded");
    Event("Fail_AD_Revive", {{"Level_Id", "2"}});
    // The second fall has no Fail_Show of its own: the run ends here after the revive, and level 2
    // is expected to count one loss.
    Event("End_Show");
    Ad("Double", "not-available");
    // Closing ends the session. The next record opens the store again by itself and starts the
    // second one.
    engine::AnalyticsStore::Get().Close();
    // A second session: a fall on level 1 without a revive, and a spell.
    Event("Main_BtnClick_Play");
    Event("Guide_Show", {{"Guide_Id", "1"}});
    Event("Level_Enter", {{"Level_Id", "1"}});
    Event("Game_Draw_CastSkill", {{"Skill_Id", "circle"}});
    Event("Fail_Show", {{"Level_Id", "1"}});
    Ad("Revive", "closed-early");
    Event("End_Show");
    // Closed again so that the program finds a finished database.
    engine::AnalyticsStore::Get().Close();

    const auto json = Run("--analytics-report --json");
    ASSERT_EQ(json.status, 0) << json.errors;
    ASSERT_EQ(json.lines.size(), 1u);
    ordered_json report = ordered_json::parse(json.lines[0]);
    EXPECT_EQ(report["sessions"], 2);
    // Ten events in the first session and six in the second. The three ads and the attribution
    // copies are left out, otherwise the count would be higher.
    EXPECT_EQ(report["events"], 16);
    // Level 1 is entered in both sessions, won in the first and lost in the second. Its Fail_Show
    // and End_Show together make one loss, not two.
    EXPECT_EQ(report["funnel"], ordered_json::parse(R"({"runsStarted":2,"levels":[
        {"levelId":1,"entered":2,"won":1,"lost":1,"revives":0},
        {"levelId":2,"entered":1,"won":0,"lost":1,"revives":1}]})"));
    // Ordered by caller and then outcome, not by time: "Double" was recorded after the first
    // "Revive".
    EXPECT_EQ(report["ads"], ordered_json::parse(R"([
        {"caller":"Double","outcome":"not-available","count":1},
        {"caller":"Revive","outcome":"closed-early","count":1},
        {"caller":"Revive","outcome":"rewarded","count":1}])"));
    EXPECT_EQ(report["spellCasts"], ordered_json::parse(R"([{"skillId":"circle","casts":2}])"));
    // The ids were recorded as text and come back as numbers. Guide step 1 was shown but never
    // clicked, hence closed 0.
    EXPECT_EQ(report["guide"], ordered_json::parse(R"([{"guideId":0,"shown":1,"closed":1},{"guideId":1,"shown":1,"closed":0}])"));

    const auto table = Run("--analytics-report");
    ASSERT_EQ(table.status, 0) << table.errors;
    std::string all;
    for (const auto& l : table.lines) all += l + "\n";
    EXPECT_NE(all.find("Level funnel (runs started: 2)"), std::string::npos) << all;
    // Level 1 again, as level, entered, won, lost and revives. The spaces are matched too, so
    // changing a column width breaks this line.
    EXPECT_NE(all.find("       1        2      1      1        0"), std::string::npos) << all;
    EXPECT_NE(all.find("  Revive           rewarded              1"), std::string::npos) << all;
}

TEST_F(ServicesProgramTest, TheReportFailsClearlyWithoutADatabaseOrOnABrokenOne) {
    // Run has created the folder, so what is missing is the database file and not its directory.
    const auto missing = Run("--analytics-report");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.errors.find("no analytics database at"), std::string::npos) << missing.errors;

    // The file exists but lacks the header an SQLite database starts with. The temporary stream is
    // closed at the end of the statement, before the program runs.
    std::ofstream(DataDir() / "analytics.sqlite", std::ios::binary) << std::string(2048, 'x');
    const auto broken = Run("--analytics-report --json");
    EXPECT_EQ(broken.status, 1);
    // A failed report prints nothing to standard output, so a reader of the JSON never gets half
    // of it.
    EXPECT_TRUE(broken.lines.empty());
    EXPECT_NE(broken.errors.find("cannot be read"), std::string::npos) << broken.errors;
}

TEST_F(ServicesProgramTest, TheReviewDialogShowsWhileThePromptWaitsAndItsButtonsAnswerIt) {
    const std::string open = "{\"cmd\":\"review\",\"action\":\"open\"}\n";
    const std::string step = "{\"cmd\":\"step\",\"seconds\":0.5}\n";
    const std::string state = "{\"cmd\":\"state\"}\n";
    // Each piece is one input line and so one reply; the trailing numbers are the reply indices
    // used below and must be kept in step with the script.
    const auto r = Run("--headless --console",
                       "{\"cmd\":\"step\",\"seconds\":2}\n" + open + step + state +       // 0-3
                           "{\"cmd\":\"find\",\"path\":\"ReviewUI/**/Title\"}\n" +            // 4
                           "{\"cmd\":\"click\",\"path\":\"ReviewUI/**/Rate\"}\n" + step + state +  // 5-7
                           "{\"cmd\":\"click\",\"path\":\"ReviewUI/**/Rate\"}\n" +            // 8
                           open + step + "{\"cmd\":\"click\",\"path\":\"ReviewUI/**/Later\"}\n" + step +
                           state +                                                               // 9-13
                           "{\"cmd\":\"review\",\"fail\":\"launch\"}\n" + open + step + state +  // 14-17
                           "{\"cmd\":\"review\",\"action\":\"close\"}\n" +                    // 18
                           "{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // Indices 0 to 18 are needed; "at least" leaves open whether quit is answered.
    ASSERT_GE(r.lines.size(), 19u) << r.errors;
    // Index 15 opens a review whose launch is set to fail. The command itself is still accepted,
    // and the failure shows only in the state at 17.
    for (size_t i : {0, 1, 2, 4, 5, 9, 10, 11, 14, 15}) EXPECT_EQ(Answer(r, i)["ok"], true) << i << ": " << r.lines[i];

    const ordered_json asked = Answer(r, 3);
    EXPECT_EQ(asked["review"]["prompting"], true) << r.lines[3];
    EXPECT_EQ(asked["review"]["requests"], 1);
    EXPECT_EQ(asked["review"]["launches"], 1);
    // Launching the prompt does not mark the profile as reviewed; only after Rate, at index 7, is
    // the flag true.
    EXPECT_EQ(asked["profile"]["isOpenReview"], false);
    EXPECT_EQ(Answer(r, 4)["active"], true) << r.lines[4];
    EXPECT_EQ(Answer(r, 4)["text"], "Enjoying Spirewarden?");

    const ordered_json rated = Answer(r, 7);
    EXPECT_EQ(rated["review"]["prompting"], false) << r.lines[7];
    EXPECT_EQ(rated["review"]["lastOutcome"], "rated");
    EXPECT_EQ(rated["profile"]["isOpenReview"], true);
    // The answered dialog is hidden but its buttons can still be matched, so the error says hidden
    // and not that no button matches.
    EXPECT_EQ(Answer(r, 8)["error"], "click: every button matching \"ReviewUI/**/Rate\" is hidden") << r.lines[8];

    const ordered_json later = Answer(r, 13);
    EXPECT_EQ(later["review"]["prompting"], false) << r.lines[13];
    EXPECT_EQ(later["review"]["lastOutcome"], "not-now");
    // One showing for each of the two openings so far, the rated one and the postponed one.
    EXPECT_EQ(later["review"]["shown"], 2);

    // A launch the store refuses never shows the dialog.
    const ordered_json refused = Answer(r, 17);
    EXPECT_EQ(refused["review"]["prompting"], false) << r.lines[17];
    EXPECT_EQ(refused["review"]["shown"], 2);
    // The refused launch still counts as the third launch, while shown stays at 2.
    EXPECT_EQ(refused["review"]["launches"], 3);
    // The answer of the earlier prompt must not be left standing as the outcome of this one.
    EXPECT_NE(refused["review"]["lastOutcome"], "not-now");
    EXPECT_EQ(Answer(r, 18)["error"], "review: \"action\" must be open, not \"close\"");
}

}  // namespace
