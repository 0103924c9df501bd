// The battle screens' analytics and rewarded videos through the real program: a run through the
// menu, a won level, a pick, a fall with its revive and result screens leaves its events in the
// analytics database in play order, and each screen's video pays exactly when it is earned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ConsoleScript.h"
#include "tests/app/ProgramRunner.h"
#include "tests/support/AnalyticsRows.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

using console_script::Answers;
using console_script::Script;

// Each test scripts a session as console commands, plays it headless against the fixture's own
// data folder, then checks two records of it: the state answers the program printed and the rows
// it left in the analytics database. State() and Click() return the index of their command, and
// the same index picks the answer once Play has run. Launches within one test share the save and
// the database, so a test that needs a clean start removes the data folder first. GoogleTest
// builds a new fixture for each test, so the scratch folder is not shared between tests.
class BattleAnalyticsProgramTest : public testing::Test {
protected:
    fs::path DataDir() const { return scratch.path() / "data"; }
    // Prepares the profile before each launch, including the report run and relaunches over an
    // existing save. The spell test relies on its edited diamond count still being there after
    // this step.
    program_test::Run Run(const std::string& args, const std::string& input = {}) {
        program_test::StartPastTheGuide(DataDir());
        return program_test::RunProgram(args + " --data-dir '" + DataDir().string() + "'", input, scratch.path());
    }
    Answers Play(const Script& s) { return {Run("--headless --console", s.Text())}; }
    std::string Database() const { return (DataDir() / "analytics.sqlite").string(); }

    program_test::ScratchFolder scratch{"sw-battle-analytics"};
};

// Looks at the whole list of open screens, so a screen covered by another still counts as open.
bool HasScreenOpen(const ordered_json& state, const std::string& screen) {
    for (const auto& s : state["screens"])
        if (s == screen) return true;
    return false;
}

// The events the battle screens raise, with their parameters, as the event service recorded them.
std::vector<std::string> BattleEvents(const std::string& database) {
    // The filter for the exact sequence checks below: other events are dropped, so a battle event
    // missing from this list would go unnoticed by them. Names must hold no quote, since they go
    // into the SQL as they are, and no space, since callers split name from parameters at the
    // first one.
    static const std::vector<std::string> names = {
        "Level_Enter", "Game_Choose_Show", "Game_Choose", "Game_AD_BtnClick_GetAll", "Game_BtnClick_ReRoll",
        "Game_ReRoll_Success", "Game_BtnClick_MagicBook", "Game_BtnClick_Pause", "Game_Draw_CastSkill",
        "Fail_Show", "Fail_AD_Revive", "End_Show", "End_OK", "End_AD_Double"};
    std::string where = "service = 'event' AND name IN (";
    // The comma goes before each name but the first, giving IN
    // ('Level_Enter','Game_Choose_Show',...) with none trailing.
    for (size_t i = 0; i < names.size(); ++i) where += (i ? ",'" : "'") + names[i] + "'";
    where += ")";
    std::vector<std::string> out;
    // Rows keep the order the reader returns them in, and the tests take that order as play order.
    // Each becomes one string, such as: End_Show {}
    for (const auto& row : testing_support::ReadAnalyticsRows(database, where.c_str()))
        out.push_back(row.name + " " + row.params);
    return out;
}

TEST_F(BattleAnalyticsProgramTest, ARunLeavesTheBattleScreensEventsInPlayOrderAndTheReportCountsThem) {
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(1.5);
    s.Click("MainUI/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    s.Step(1.5);
    // Pressed during level 1, so the pause event must carry level id 1 and come before the card
    // offer.
    s.Click("GamingUI/**/PauseBtn");
    s.Step(0.2);
    s.Click("GamePause/**/Resume");
    // No command helps the tower here: it wins level 1 with its own shots, and the wait ends when
    // the cards come up.
    s.Until({{"screen", "ChooseUI"}});
    s.Click("ChooseUI/**/First/**/Btn");
    s.Until({{"gameType", "Gameing"}});
    s.Step(0.5);
    // Enough damage to fell the tower at one blow. Level 2 has begun by now, so the fall, the
    // revive and the result are reported with id 2.
    s.Add({{"cmd", "hurt"}, {"damage", 1000}});
    s.Until({{"gameType", "GameFailure"}, {"screen", "ReviveUI"}});
    // Set before the press, so that the revive's video plays through to its reward. The wait after
    // the press allows ten seconds for that.
    s.Ads("fill");
    s.Click("ReviveUI/**/Revive");
    s.Until({{"gameType", "Gameing"}, {"seconds", 10}});
    const size_t revived = s.State();
    s.Step(6);  // past the revive's invincibility
    // The revive is offered once a run, so this fall leads straight to the result screen and adds
    // no second Fail_Show.
    s.Add({{"cmd", "hurt"}, {"damage", 1000}});
    s.Until({{"screen", "FailureUI"}, {"seconds", 3}});
    s.Click("FailureUI/**/Back");
    s.Until({{"gameType", "Main"}, {"screen", "MainUI"}});
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s);
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    // Checked before the events, so a revive that did not happen shows up here and not as a
    // puzzling gap in the sequence.
    ASSERT_EQ(a[revived]["gameType"], "Gameing") << a.run.lines[revived];

    const std::vector<std::string> events = BattleEvents(Database());
    ASSERT_FALSE(events.empty());
    // Level ids and the offered cards are the content's; the shape of each event is fixed.
    std::vector<std::string> names;
    for (const std::string& e : events) names.push_back(e.substr(0, e.find(' ')));
    EXPECT_EQ(names, (std::vector<std::string>{"Level_Enter", "Game_BtnClick_Pause", "Game_Choose_Show",
                                               "Game_Choose", "Level_Enter", "Fail_Show", "Fail_AD_Revive",
                                               "End_Show", "End_OK"}))
        << testing::PrintToString(events);
    // Must stop the test on failure: the lines below index up to events[8], and the comparison
    // above lets the test go on.
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[0], R"(Level_Enter {"Level_Id":"1"})");
    EXPECT_EQ(events[1], R"(Game_BtnClick_Pause {"Level_Id":"1"})");
    EXPECT_EQ(events[2], R"(Game_Choose_Show {"Level_Id":"1"})");
    const ordered_json choose = ordered_json::parse(events[3].substr(events[3].find(' ') + 1));
    EXPECT_EQ(choose["Level_Id"], "1");
    const std::string offered = choose["Skills_Ids"];
    const std::string picked = choose["Skill_Choose_Id"];
    EXPECT_FALSE(picked.empty());
    EXPECT_EQ(offered.find(','), std::string::npos) << offered;  // the ids run on with no separator
    // rfind with position 0 tests for a prefix: with cards 12, 7 and 30 the offer reads 12730, and
    // picking the first card gives 12, found at 0.
    EXPECT_EQ(offered.rfind(picked, 0), 0u) << "the first card was picked: " << offered << " / " << picked;
    EXPECT_EQ(events[4], R"(Level_Enter {"Level_Id":"2"})");
    EXPECT_EQ(events[5], R"(Fail_Show {"Level_Id":"2"})");
    EXPECT_EQ(events[6], R"(Fail_AD_Revive {"Level_Id":"2"})");
    EXPECT_EQ(events[7], R"(End_Show {})");
    EXPECT_EQ(events[8], R"(End_OK {"Level_Id":"2"})");
    // The attribution service heard every one of them too.
    EXPECT_EQ(testing_support::ReadAnalyticsRows(Database(), "service = 'attribution' AND name LIKE 'End_%'").size(), 2u);
    // One row, because the result screen was left through Back and its own video was never asked
    // for.
    const auto ads = testing_support::ReadAnalyticsRows(Database(), "service = 'ads'");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].params, R"({"Caller":"Revive","Outcome":"rewarded"})");

    // A second launch on the same data folder, so the report reads the database the played run has
    // just left.
    const auto report = Run("--analytics-report --json");
    ASSERT_EQ(report.status, 0) << report.errors;
    ASSERT_EQ(report.lines.size(), 1u);
    const ordered_json r = ordered_json::parse(report.lines[0]);
    // One run although Level_Enter was recorded twice: the second entry is the next level of the
    // same run.
    EXPECT_EQ(r["funnel"]["runsStarted"], 1) << report.lines[0];
    EXPECT_EQ(r["funnel"]["levels"][0]["levelId"], 1);
    EXPECT_EQ(r["funnel"]["levels"][0]["entered"], 1);
    EXPECT_EQ(r["funnel"]["levels"][0]["won"], 1) << "the spawner reports each level it finishes";
    EXPECT_EQ(r["funnel"]["levels"][1]["levelId"], 2);
    EXPECT_EQ(r["funnel"]["levels"][1]["entered"], 1);
    // The tower fell twice on this level, but the first fall was revived, so it counts as one loss
    // and one revive.
    EXPECT_EQ(r["funnel"]["levels"][1]["lost"], 1);
    EXPECT_EQ(r["funnel"]["levels"][1]["revives"], 1);
    EXPECT_EQ(r["ads"], ordered_json::parse(R"([{"caller":"Revive","outcome":"rewarded","count":1}])"));
}

// Each screen's video under each ad outcome: only a video watched to its reward pays.
TEST_F(BattleAnalyticsProgramTest, EveryScreensVideoPaysExactlyWhenItsRewardIsEarned) {
    // mode is the word given to the console's ad command, outcome the word the ads service must
    // record for it, and earned says whether the reward is due.
    struct Case {
        const char* mode;
        const char* outcome;
        bool earned;
    };
    const Case cases[] = {
        {"fill", "rewarded", true},
        {"nofill", "not-available", false},
        {"fail", "display-failed", false},
        {"close-early", "closed-early", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The ad and event lists below are compared exactly, so rows left by the previous mode
        // would break them. The money and the save start afresh too.
        fs::remove_all(DataDir());
        Script s;
        s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
        s.Step(1.5);  // the first ad has loaded
        s.Click("MainUI/**/Play");
        s.Until({{"gameType", "Gameing"}, {"battle", true}});
        s.Until({{"screen", "ChooseUI"}});
        s.Step(1.5);  // the deal has played and the buttons take clicks
        // Switched only now, after a video has had time to load, so that the mode acts on the
        // press that follows.
        s.Ads(c.mode);
        s.Click("ChooseUI/**/GetAll");
        s.Step(8);
        // One script serves both results. When the video paid, the choice screen is already gone
        // and the card click that follows has nothing to press, which is why this test does not
        // demand that each command succeed.
        const size_t afterGetAll = s.State();
        // Left open when the video did not pay: the player picks a card instead.
        s.Click("ChooseUI/**/First/**/Btn");
        s.Until({{"gameType", "Gameing"}});
        s.Step(0.5);
        s.Add({{"cmd", "hurt"}, {"damage", 1000}});
        s.Until({{"gameType", "GameFailure"}, {"screen", "ReviveUI"}});
        // The last mode may have left no video ready. Filling for 1.5 s lets one load before the
        // mode under test is put back; the same is done before the result screen's video.
        s.Ads("fill");
        s.Step(1.5);
        s.Ads(c.mode);
        s.Click("ReviveUI/**/Revive");
        s.Step(8);
        const size_t afterRevive = s.State();
        // Revived: a second fall ends the run; otherwise the offer runs out by itself.
        s.Step(6);
        s.Add({{"cmd", "hurt"}, {"damage", 1000}});
        // The longer limit covers the unpaid case, where the revive offer has to run out before
        // the result screen opens.
        s.Until({{"screen", "FailureUI"}, {"seconds", 15}});
        // Taken before the video is asked for: it gives both the purse and the money that the
        // final balance is compared with.
        const size_t result = s.State();
        s.Ads("fill");
        s.Step(1.5);
        s.Ads(c.mode);
        s.Click("FailureUI/**/WatchAd");
        s.Step(10);
        const size_t afterDouble = s.State();
        s.Add({{"cmd", "quit"}});
        const Answers a = Play(s);
        ASSERT_EQ(a.run.status, 0) << a.run.errors;

        EXPECT_EQ(HasScreenOpen(a[afterGetAll], "ChooseUI"), !c.earned) << a.run.lines[afterGetAll];
        EXPECT_EQ(a[afterRevive]["gameType"], c.earned ? "Gameing" : "GameFailure") << a.run.lines[afterRevive];
        ASSERT_TRUE(HasScreenOpen(a[result], "FailureUI")) << a.run.lines[result];
        const double purse = a[result]["battle"]["purse"]["coin"].get<double>();
        const double before = a[result]["profile"]["money"].get<double>();
        const double after = a[afterDouble]["profile"]["money"].get<double>();
        if (c.earned) {
            EXPECT_FALSE(HasScreenOpen(a[afterDouble], "FailureUI"));
            // The purse is not yet in the money at this point. The video pays one and a half times
            // the purse, rounded up: a purse of 13 gives 19.5, so 20 is added.
            EXPECT_EQ(after, before + std::ceil(purse * 1.5));
        } else {
            EXPECT_TRUE(HasScreenOpen(a[afterDouble], "FailureUI"));
            // Nothing is paid while the result screen stays open, not even the plain purse.
            EXPECT_EQ(after, before);
        }

        std::vector<std::string> ads;
        for (const auto& row : testing_support::ReadAnalyticsRows(Database(), "service = 'ads'")) ads.push_back(row.params);
        // The second half of each expected row. Joined to the GetAll half it reads
        // {"Caller":"GetAll","Outcome":"rewarded"} in the first case.
        const std::string tail = std::string(R"(","Outcome":")") + c.outcome + "\"}";
        EXPECT_EQ(ads, (std::vector<std::string>{R"({"Caller":"GetAll)" + tail, R"({"Caller":"Revive)" + tail,
                                                 R"({"Caller":"Double)" + tail}));
        // These three events have names that sound like button presses, yet they are recorded only
        // when the video pays: one row if earned, none otherwise, though the button was pressed in
        // each mode.
        const auto doubled = testing_support::ReadAnalyticsRows(Database(), "service = 'event' AND name = 'End_AD_Double'");
        ASSERT_EQ(doubled.size(), c.earned ? 1u : 0u);
        const auto revives = testing_support::ReadAnalyticsRows(Database(), "service = 'event' AND name = 'Fail_AD_Revive'");
        EXPECT_EQ(revives.size(), c.earned ? 1u : 0u);
        const auto takeAll = testing_support::ReadAnalyticsRows(Database(), "service = 'event' AND name = 'Game_AD_BtnClick_GetAll'");
        // Has to stop the test on a mismatch, because the first row is read just below.
        ASSERT_EQ(takeAll.size(), c.earned ? 1u : 0u);
        if (c.earned) {
            const std::string ids = ordered_json::parse(takeAll[0].params)["Skills_Ids"];
            EXPECT_EQ(ids.back(), ',') << ids;  // each id followed by a comma
            EXPECT_EQ(std::count(ids.begin(), ids.end(), ','), 3) << ids;
        }
    }
}

// The spell, re-roll and spell book events, with a purse that pays for one new draw.
TEST_F(BattleAnalyticsProgramTest, ASpellANewDrawAndTheSpellBookAreReportedWithTheirParameters) {
    // A short launch whose purpose is to leave a save on disk, which is then edited for the real
    // run.
    Script first;
    first.Add({{"cmd", "step"}, {"frames", 5}});
    first.Add({{"cmd", "focus"}, {"lost", true}});
    ASSERT_EQ(Play(first).run.status, 0);
    const fs::path save = DataDir() / "UserData";
    // With exceptions off, a missing or broken save parses to a discarded value, which the object
    // check turns into an ordinary test failure.
    nlohmann::json profile = nlohmann::json::parse(std::ifstream(save), nullptr, false);
    ASSERT_TRUE(profile.is_object());
    // A draw costs 10: the first leaves 5, too few for the second.
    profile["mDiamond"] = 15;  // one new draw, not two
    // The temporary stream closes at the end of this statement, so the save is complete before the
    // next launch reads it.
    std::ofstream(save, std::ios::trunc) << profile.dump();

    // 49 points at 7.5 degree steps around (540, 900) with radius 300. The loop includes i = 48,
    // which comes back to the starting point (840, 900) and closes the stroke.
    ordered_json circle = ordered_json::array();
    for (int i = 0; i <= 48; ++i) {
        const double t = 2 * M_PI * i / 48;
        circle.push_back({540 + 300 * std::cos(t), 900 + 300 * std::sin(t)});
    }
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Click("MainUI/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    s.Add({{"cmd", "draw"}, {"points", circle}});
    s.Until({{"screen", "ChooseUI"}});
    s.Step(1.2);  // the buttons wait for the deal
    s.Click("ChooseUI/**/ReRoll");
    s.Step(1.2);
    s.Click("ChooseUI/**/ReRoll");  // refused: the purse is short
    s.Step(1.2);
    s.Click("ChooseUI/**/First/**/Btn");
    s.Until({{"gameType", "Gameing"}});
    // Pressed after the pick, in the next level, hence level id 2 in its event.
    s.Click("GamingUI/**/Book");
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s);
    ASSERT_EQ(a.run.status, 0) << a.run.errors;

    const std::vector<std::string> events = BattleEvents(Database());
    std::vector<std::string> names;
    for (const std::string& e : events) names.push_back(e.substr(0, e.find(' ')));
    // The press on the re-roll button is recorded both times, the success only for the draw that
    // was paid for.
    ASSERT_EQ(names, (std::vector<std::string>{"Level_Enter", "Game_Draw_CastSkill", "Game_Choose_Show",
                                               "Game_BtnClick_ReRoll", "Game_ReRoll_Success", "Game_BtnClick_ReRoll",
                                               "Game_Choose", "Level_Enter", "Game_BtnClick_MagicBook"}))
        << testing::PrintToString(events);
    EXPECT_EQ(events[1], R"(Game_Draw_CastSkill {"Skill_Id":"circle"})");
    EXPECT_EQ(events[3], R"(Game_BtnClick_ReRoll {})");
    const ordered_json reroll = ordered_json::parse(events[4].substr(events[4].find(' ') + 1));
    EXPECT_EQ(reroll["Level_Id"], "1");
    const std::string ids = reroll["Skills_Ids"];
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ','), 2) << ids;  // "{0},{1},{2}"
    EXPECT_NE(ids.back(), ',') << ids;
    // The pick is one of the new offer's cards.
    const ordered_json choose = ordered_json::parse(events[6].substr(events[6].find(' ') + 1));
    // The two events write the same three ids differently: 12,7,30 for the draw and 12730 for the
    // pick. Dropping the commas makes them comparable, and equality also shows that the refused
    // second draw left the offer as it was.
    EXPECT_EQ(choose["Skills_Ids"].get<std::string>(),
              [&] {
                  std::string joined = ids;
                  joined.erase(std::remove(joined.begin(), joined.end(), ','), joined.end());
                  return joined;
              }());
    EXPECT_EQ(events[8], R"(Game_BtnClick_MagicBook {"Level_Id":"2"})");
}

// The screens that offer a video hold the game while they are open; a load that failed there is
// tried again on real time, so the video comes back while the screen is still up.
TEST_F(BattleAnalyticsProgramTest, AVideoThatFailedToLoadComesBackWhileItsScreenHoldsTheGame) {
    // reach holds the commands that lead from the start of the battle to the screen, and button is
    // the path of that screen's video button.
    struct Case {
        const char* screen;
        std::vector<ordered_json> reach;
        std::string button;
    };
    const ordered_json fall = {{"cmd", "hurt"}, {"damage", 1000}};
    const ordered_json offer = {{"cmd", "stepuntil"}, {"gameType", "GameFailure"}, {"screen", "ReviveUI"}};
    auto step = [](double seconds) { return ordered_json{{"cmd", "step"}, {"seconds", seconds}}; };
    // The result screen is reached by leaving the revive offer unanswered until it runs out, so no
    // video is used up on the way.
    const std::vector<Case> cases = {
        {"ChooseUI", {{{"cmd", "stepuntil"}, {"screen", "ChooseUI"}}, step(1.2)}, "ChooseUI/**/GetAll"},
        {"ReviveUI", {step(1), fall, offer, step(0.3)}, "ReviveUI/**/Revive"},
        {"FailureUI", {step(1), fall, offer, {{"cmd", "stepuntil"}, {"screen", "FailureUI"}}, step(1.5)},
         "FailureUI/**/WatchAd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        fs::remove_all(DataDir());
        Script s;
        s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
        s.Step(1);
        s.Click("MainUI/**/Play");
        s.Until({{"gameType", "Gameing"}, {"battle", true}});
        for (const ordered_json& command : c.reach) s.Add(command);
        s.Ads("nofill");  // the ready video is withdrawn and the load the press starts finds none
        const size_t none = s.Click(c.button);
        s.Step(1.5);
        const size_t failed = s.State();
        // Only the ad supply changes here. Nothing is pressed until the state is read, so a video
        // that is ready by then was loaded by the retry.
        s.Ads("fill");
        s.Step(3);
        const size_t back = s.State();
        const size_t press = s.Click(c.button);
        s.Step(8);  // the video (5 s) and what its reward sets off
        const size_t paid = s.State();
        s.Add({{"cmd", "quit"}});
        const Answers a = Play(s);
        ASSERT_EQ(a.run.status, 0) << a.run.errors;
        // paid is the highest index read below, so this guards the lookups if the program stopped
        // answering early.
        ASSERT_GT(a.run.lines.size(), paid) << a.run.errors;
        // Both presses must have found their button, or the ad outcomes below would say nothing
        // about it.
        for (size_t i : {none, press}) ASSERT_EQ(a[i]["ok"], true) << a.run.lines[i];

        EXPECT_EQ(a[failed]["ads"]["lastOutcome"], std::string("not-available"));
        EXPECT_EQ(a[failed]["ads"]["loaded"], false);
        EXPECT_EQ(a[back]["screens"].back(), c.screen) << "still on the screen, the game held";
        // Game time stands still, so a retry timed by it could not have come due during the three
        // seconds stepped.
        EXPECT_EQ(a[back]["time"]["scale"], 0.0);
        EXPECT_EQ(a[back]["ads"]["loaded"], true) << "the retry came on real time";
        EXPECT_EQ(a[paid]["ads"]["lastOutcome"], std::string("rewarded"));
        EXPECT_FALSE(HasScreenOpen(a[paid], c.screen)) << "the reward was paid and the screen went";
    }
}

}  // namespace
