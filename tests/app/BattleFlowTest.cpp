// The game flow through the real program and its real screens, driven by the console the way
// a QA driver does: boot to the menu, Play, a won level, a picked card, the next level, a fall,
// the revive, a second fall, the defeat screen, the menu; the pause screen's resume and leave;
// a whole scene won behind the victory screen; and a seeded run played twice the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ConsoleScript.h"
#include "tests/app/ProgramRunner.h"

namespace {

using nlohmann::ordered_json;

// A console script, one command a line, and its answers by the index of the command.
using console_script::Answers;
using console_script::Script;

Answers PlayPastTheGuide(const Script& script, const std::filesystem::path& scratch, const std::string& extra = "") {
    Answers a;
    program_test::StartPastTheGuide(scratch / "data");
    a.run = program_test::RunProgram("--headless --console --data-dir '" + (scratch / "data").string() + "' " + extra,
                                     script.Text(), scratch);
    return a;
}

std::vector<std::string> Screens(const ordered_json& state) { return state["screens"].get<std::vector<std::string>>(); }

bool Lists(const std::vector<std::string>& screens, const std::string& name) {
    for (const std::string& s : screens)
        if (s == name) return true;
    return false;
}

// A first launch writes the save; then `change` edits it, past the tutorial, as a later launch
// will read it.
template <class Change>
void PreparePastTheGuide(const std::filesystem::path& scratch, Change change) {
    console_script::PrepareProfile(scratch, [&](nlohmann::json& profile) {
        console_script::PastTheGuide(profile);
        change(profile);
    });
}

// Every pooled battle object is back in its pool: as many free as were ever made. Effects are
// left out: they go back on their own timer, which stands still behind the menu.
void ExpectEveryBattleObjectPooled(const ordered_json& state) {
    ASSERT_TRUE(state["pools"].is_object());
    EXPECT_FALSE(state["pools"].empty()) << "a level was played, so something was pooled";
    for (const auto& [key, counts] : state["pools"].items()) {
        if (key.find("/Effects/") != std::string::npos) continue;
        EXPECT_EQ(counts["free"], counts["made"]) << "pool " << key << " still has objects out";
    }
}

TEST(BattleFlowProgramTest, ARunGoesThroughEveryStateOfTheFlowOnTheRealScreens) {
    program_test::ScratchFolder scratch("sw-battle-flow");
    Script s;
    const size_t boot = s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    const size_t atMain = s.State();
    s.Step(1.5);
    const size_t afterLoading = s.State();
    s.Click("MainUI/**/Play");
    const size_t none = s.State();
    const size_t loaded = s.Until({{"gameType", "Gameing"}, {"battle", true}});
    const size_t level1 = s.State();
    const size_t won = s.Until({{"screen", "ChooseUI"}});
    const size_t choosing = s.State();
    const size_t pick = s.Click("ChooseUI/**/First/**/Btn");
    const size_t next = s.Until({{"gameType", "Gameing"}});
    const size_t level2 = s.State();
    s.Add({{"cmd", "hurt"}, {"damage", 1000}});
    const size_t fell = s.Until({{"gameType", "GameFailure"}, {"screen", "ReviveUI"}});
    const size_t reviveOffer = s.State();
    s.Click("ReviveUI/**/SRevive");
    s.Step(0.1);
    const size_t revived = s.State();
    s.Step(6);  // past the revive's invincibility
    s.Add({{"cmd", "hurt"}, {"damage", 1000}});
    s.Step(0.1);
    const size_t fellAgain = s.State();
    const size_t defeat = s.Until({{"screen", "FailureUI"}, {"seconds", 2}});
    const size_t defeatScreen = s.State();
    s.Click("FailureUI/**/Back");
    const size_t backAtMain = s.Until({{"gameType", "Main"}, {"screen", "MainUI"}});
    s.Step(0.5);
    const size_t menu = s.State();
    // A second run on the scene that is still loaded, left through the pause screen.
    s.Click("MainUI/**/Play");
    const size_t againAtOnce = s.State();
    s.Step(1.2);  // the loading screen's second: then the tower starts over
    const size_t restarted = s.State();
    s.Step(1.8);
    s.Click("GamingUI/**/PauseBtn");
    s.Step(0.5);
    const size_t paused = s.State();
    s.Click("GamePause/**/Resume");
    s.Step(0.5);
    const size_t resumed = s.State();
    s.Step(2);
    s.Click("GamingUI/**/PauseBtn");
    s.Step(0.5);
    const size_t beforeLeaving = s.State();
    s.Click("GamePause/**/Back");
    const size_t left = s.Until({{"gameType", "Main"}, {"screen", "MainUI"}});
    const size_t afterLeaving = s.State();

    const Answers a = PlayPastTheGuide(s, scratch.path(), "--seed 5");
    ASSERT_EQ(a.run.lines.size(), s.size()) << a.run.errors;
    for (size_t i = 0; i < s.size(); ++i) ASSERT_EQ(a[i]["ok"], true) << "command " << i << ": " << a.run.lines[i];

    // Boot: the menu, no battle scene; the loading screen's close enters Gameing behind the menu.
    EXPECT_EQ(a[boot]["ok"], true);
    EXPECT_TRUE(a[atMain]["battle"].is_null());
    EXPECT_EQ(a[afterLoading]["gameType"], "Gameing");
    EXPECT_TRUE(Lists(Screens(a[afterLoading]), "MainUI"));
    const double startMoney = a[afterLoading]["profile"]["money"].get<double>();

    // Play: None, the scene loads by address and starts the first level.
    EXPECT_EQ(a[none]["gameType"], "None");
    EXPECT_EQ(a[loaded]["ok"], true);
    EXPECT_EQ(a[level1]["battle"]["levelId"], 1);
    EXPECT_EQ(a[level1]["battle"]["wave"], 0);
    EXPECT_GT(a[level1]["battle"]["total"].get<int>(), 0);

    // The level is won: every planned enemy dead, the purse paid from the Level row, the cards.
    const ordered_json b1 = a[choosing]["battle"];
    EXPECT_EQ(a[choosing]["gameType"], "GameSuccess");
    EXPECT_EQ(b1["killCount"], b1["total"]);
    EXPECT_GT(b1["purse"]["coin"].get<double>(), 0);
    EXPECT_GT(b1["damage"]["shot"].get<double>(), 0) << "the hero's shots did the killing";
    EXPECT_EQ(a[choosing]["time"]["scale"], 0.0) << "the choice stops game time";
    EXPECT_EQ(a[pick]["ok"], true);

    // The next level in the same scene, the purse kept.
    EXPECT_EQ(a[next]["ok"], true);
    EXPECT_EQ(a[level2]["battle"]["levelId"], 2);
    EXPECT_EQ(a[level2]["battle"]["wave"], 1);
    EXPECT_EQ(a[level2]["battle"]["purse"], b1["purse"]);
    EXPECT_NE(a[level2]["battle"]["stats"], a[level1]["battle"]["stats"]) << "the picked card changed the stats";
    EXPECT_EQ(a[level2]["time"]["scale"], 1.5) << "play resumed at the profile's speed";

    // The fall: time stops, the revive is offered once.
    EXPECT_EQ(a[fell]["ok"], true);
    EXPECT_EQ(a[reviveOffer]["time"]["scale"], 0.0);
    EXPECT_EQ(a[reviveOffer]["paused"], true);
    EXPECT_EQ(a[reviveOffer]["battle"]["isShowRevive"], true);
    EXPECT_EQ(a[revived]["gameType"], "Gameing");
    EXPECT_EQ(a[revived]["battle"]["hero"]["health"], a[revived]["battle"]["hero"]["HP"])
        << "a revive restores the whole tower, however hard the blow that felled it";

    // The second fall of the run goes straight to the defeat screen, half a second later.
    EXPECT_EQ(a[fellAgain]["gameType"], "GameFailure");
    EXPECT_FALSE(Lists(Screens(a[fellAgain]), "ReviveUI"));
    EXPECT_EQ(a[defeat]["ok"], true);
    EXPECT_GT(a[defeat]["waited"].get<double>(), 0.25);
    EXPECT_TRUE(Lists(Screens(a[defeatScreen]), "FailureUI"));
    const double purse = a[defeatScreen]["battle"]["purse"]["coin"].get<double>();
    int out = 0;  // objects out of their pools as the run ends: enemies, shots, drops
    const ordered_json poolsAtDefeat = a[defeatScreen]["pools"];
    for (const auto& [key, counts] : poolsAtDefeat.items())
        if (key.find("/Effects/") == std::string::npos) out += counts["made"].get<int>() - counts["free"].get<int>();
    EXPECT_GT(out, 0) << "the defeat came with battle objects in play: " << poolsAtDefeat.dump();

    // Back to the menu: the purse paid, the run reset, every battle object in its pool.
    EXPECT_EQ(a[backAtMain]["ok"], true);
    const ordered_json m = a[menu];
    EXPECT_EQ(m["gameType"], "Main");
    EXPECT_FALSE(Lists(Screens(m), "GamingUI"));
    EXPECT_DOUBLE_EQ(m["profile"]["money"].get<double>(), startMoney + static_cast<double>(static_cast<int64_t>(purse)));
    EXPECT_EQ(m["profile"]["mTotalLevelCount"], 1) << "a defeat at level 2 counts the one level won";
    ASSERT_TRUE(m["battle"].is_object()) << "the battle scene stays loaded behind the menu";
    EXPECT_EQ(m["battle"]["purse"]["coin"], 0.0);
    EXPECT_EQ(m["battle"]["levelId"], 1);
    EXPECT_EQ(m["battle"]["wave"], 0);
    EXPECT_EQ(m["battle"]["enemies"], 0);
    EXPECT_EQ(m["battle"]["isShowRevive"], false);
    EXPECT_EQ(m["battle"]["damage"]["shot"], 0.0);
    ExpectEveryBattleObjectPooled(m);

    // Play again: the loaded scene is reused, so the level starts at once.
    EXPECT_EQ(a[againAtOnce]["gameType"], "Gameing");
    EXPECT_EQ(a[againAtOnce]["battle"]["levelId"], 1);

    const ordered_json again = a[restarted]["battle"];
    EXPECT_EQ(again["hero"]["health"], again["hero"]["HP"]) << "the fallen tower stands again for the new run";
    EXPECT_EQ(again["stats"], a[level1]["battle"]["stats"]) << "the last run's card is gone";
    EXPECT_FALSE(Lists(Screens(a[restarted]), "LoginUI"));

    // The pause screen stops time, resumes, and leaves the run paying its purse.
    EXPECT_TRUE(Lists(Screens(a[paused]), "GamePause"));
    EXPECT_EQ(a[paused]["time"]["scale"], 0.0);
    EXPECT_EQ(a[resumed]["time"]["scale"], 1.5);
    EXPECT_EQ(a[resumed]["paused"], false);
    const double moneyBefore = a[beforeLeaving]["profile"]["money"].get<double>();
    const double purse2 = a[beforeLeaving]["battle"]["purse"]["coin"].get<double>();
    EXPECT_EQ(a[left]["ok"], true);
    EXPECT_EQ(a[afterLeaving]["gameType"], "Main");
    EXPECT_DOUBLE_EQ(a[afterLeaving]["profile"]["money"].get<double>(),
                     moneyBefore + static_cast<double>(static_cast<int64_t>(purse2)));
    EXPECT_GE(a[afterLeaving]["profile"]["mTotalLevelCount"].get<int>(), 1);
}

TEST(BattleFlowProgramTest, AWholeSceneWonEndsBehindTheVictoryScreenAndUnlocksTheNext) {
    program_test::ScratchFolder scratch("sw-battle-victory");
    // A tower strong enough to win every level.
    PreparePastTheGuide(scratch.path(), [](nlohmann::json& profile) {
        profile["mBaseModel"]["ATK"] = 100000.0;
        profile["mBaseModel"]["HP"] = 1000000.0;
        profile["mBaseModel"]["ASP"] = 4.0;
    });

    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Click("MainUI/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    constexpr int kLevels = 20;  // Scene1: levels 1 to 20
    std::vector<size_t> picks;
    for (int level = 1; level < kLevels; ++level) {
        s.Until({{"screen", "ChooseUI"}, {"seconds", 300}});
        picks.push_back(s.Click("ChooseUI/**/Second/**/Btn"));
        s.Until({{"gameType", "Gameing"}});
    }
    const size_t victory = s.Until({{"screen", "FailureUI"}, {"seconds", 300}});
    s.Step(0.5);
    // The victory asked for a store review; the player answers the prompt.
    s.Add({{"cmd", "review"}, {"answer", "rate"}});
    s.Step(0.1);
    const size_t result = s.State();
    s.Click("FailureUI/**/Back");
    s.Until({{"gameType", "Main"}, {"screen", "MainUI"}});
    const size_t menu = s.State();
    // The menu shows the scene just unlocked, with the new-scene screen over it; Play drops the
    // loaded scene and loads that one.
    s.Step(0.5);
    const size_t unlockScreen = s.State();
    const size_t unlockName = s.Add({{"cmd", "find"}, {"path", "UnLockNewUI/**/Name"}});
    s.Click("UnLockNewUI/**/Close");
    s.Step(0.5);
    const size_t shown = s.Add({{"cmd", "find"}, {"path", "MainUI/**/PlayView/Name"}});
    s.Click("MainUI/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    const size_t second = s.State();
    const Answers a = PlayPastTheGuide(s, scratch.path(), "--seed 2");
    ASSERT_EQ(a.run.lines.size(), s.size()) << a.run.errors;
    for (size_t i = 0; i < s.size(); ++i) ASSERT_EQ(a[i]["ok"], true) << "command " << i << ": " << a.run.lines[i];
    EXPECT_EQ(a[victory]["ok"], true);
    const ordered_json r = a[result];
    EXPECT_EQ(r["gameType"], "GameSuccess") << "the victory screen stands over the won state";
    EXPECT_FALSE(Lists(Screens(r), "ChooseUI")) << "the scene's last level offers no cards";
    EXPECT_EQ(r["battle"]["levelId"], kLevels);
    EXPECT_EQ(r["battle"]["isShowRevive"], true);
    EXPECT_EQ(r["time"]["scale"], 0.0);
    EXPECT_EQ(r["profile"]["mTotalLevelCount"], kLevels) << "a victory records its last level";
    EXPECT_EQ(r["profile"]["isOpenReview"], true) << "the first victory's review prompt ran";
    EXPECT_EQ(r["review"]["shown"], 1);
    EXPECT_EQ(r["review"]["requests"], 1);
    EXPECT_EQ(r["review"]["launches"], 1);
    const double purse = r["battle"]["purse"]["coin"].get<double>();
    const int diamonds = r["battle"]["purse"]["diamond"].get<int>();

    const ordered_json m = a[menu];
    EXPECT_EQ(m["profile"]["mMaxThemeId"], 2) << "winning the furthest scene unlocks the next";
    EXPECT_DOUBLE_EQ(m["profile"]["money"].get<double>(),
                     r["profile"]["money"].get<double>() + static_cast<double>(static_cast<int64_t>(purse)));
    EXPECT_EQ(m["profile"]["mDiamond"].get<int>(), r["profile"]["mDiamond"].get<int>() + diamonds);
    ExpectEveryBattleObjectPooled(m);

    EXPECT_TRUE(Lists(Screens(a[unlockScreen]), "UnLockNewUI")) << a[unlockScreen]["screens"];
    EXPECT_EQ(a[unlockName]["text"], "Sunscorch Dunes");
    EXPECT_EQ(a[shown]["text"], "Sunscorch Dunes");
    EXPECT_EQ(a[second]["profile"]["mCurrentIdx"], 1);
    EXPECT_EQ(a[second]["battle"]["levelId"], 21) << "the second scene's first level";
    EXPECT_EQ(a[second]["battle"]["purse"]["coin"], 0.0);
}

TEST(BattleFlowProgramTest, WithAutomaticChoiceOnTheCountdownTakesACardAndTheRunGoesOn) {
    program_test::ScratchFolder scratch("sw-battle-auto");
    PreparePastTheGuide(scratch.path(), [](nlohmann::json& profile) { profile["isAutoChoose"] = true; });
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Click("MainUI/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    const size_t level1 = s.State();
    s.Until({{"screen", "ChooseUI"}});
    s.Step(1.5);  // the cards are dealt first; the countdown starts after the deal
    const size_t counting = s.Add({{"cmd", "find"}, {"path", "ChooseUI/**/AutoChooseTime"}});
    const size_t next = s.Until({{"gameType", "Gameing"}, {"seconds", 10}});
    const size_t level2 = s.State();
    const Answers a = PlayPastTheGuide(s, scratch.path(), "--seed 8");
    ASSERT_EQ(a.run.lines.size(), s.size()) << a.run.errors;
    EXPECT_EQ(a[counting]["active"], true);
    EXPECT_EQ(a[counting]["text"].get<std::string>().rfind("Auto Choose: ", 0), 0u) << a[counting].dump();
    ASSERT_EQ(a[next]["ok"], true) << a[next].dump();
    EXPECT_EQ(a[level2]["battle"]["levelId"], 2);
    EXPECT_NE(a[level2]["battle"]["stats"], a[level1]["battle"]["stats"]) << "a card was taken";
}

TEST(BattleFlowProgramTest, ANewDrawCostsItsDiamondsAndIsRefusedWhenThePurseIsShort) {
    program_test::ScratchFolder scratch("sw-battle-reroll");
    PreparePastTheGuide(scratch.path(), [](nlohmann::json& profile) { profile["mDiamond"] = 25; });
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Click("MainUI/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    s.Until({{"screen", "ChooseUI"}});
    const size_t price = s.Add({{"cmd", "find"}, {"path", "ChooseUI/**/ReRollText"}});
    s.Step(1.2);  // the buttons wait for the deal
    std::vector<size_t> draws;
    for (int i = 0; i < 3; ++i) {
        s.Click("ChooseUI/**/ReRoll");
        s.Step(1.2);
        draws.push_back(s.State());
    }
    s.Click("ChooseUI/**/First/**/Btn");
    const size_t next = s.Until({{"gameType", "Gameing"}});
    const Answers a = PlayPastTheGuide(s, scratch.path(), "--seed 4");
    ASSERT_EQ(a.run.lines.size(), s.size()) << a.run.errors;
    EXPECT_EQ(a[price]["text"], "10");
    EXPECT_EQ(a[draws[0]]["profile"]["mDiamond"], 15);
    EXPECT_EQ(a[draws[1]]["profile"]["mDiamond"], 5);
    EXPECT_EQ(a[draws[2]]["profile"]["mDiamond"], 5) << "too few diamonds: no draw";
    for (size_t d : draws) EXPECT_TRUE(Lists(Screens(a[d]), "ChooseUI"));
    EXPECT_EQ(a[next]["ok"], true) << "a card is still taken after the draws";
}

TEST(BattleFlowProgramTest, MalformedBattleCommandsAreRefusedByNameAndTheGameGoesOn) {
    program_test::ScratchFolder scratch("sw-battle-bad");
    struct Case {
        ordered_json command;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {{{"cmd", "card"}, {"id", "x"}}, "\"id\""},
        {{{"cmd", "card"}, {"id", 99999}}, "99999"},
        {{{"cmd", "hurt"}, {"damage", 5}}, "no hero tower"},
        {{{"cmd", "hurt"}, {"damage", -1}}, "\"damage\""},
        {{{"cmd", "stepuntil"}}, "give"},
        {{{"cmd", "stepuntil"}, {"gameType", "Winning"}}, "Winning"},
        {{{"cmd", "stepuntil"}, {"battle", true}, {"seconds", -1}}, "\"seconds\""},
        {{{"cmd", "stepuntil"}, {"battle", true}, {"seconds", 0.5}}, "a battle scene not reached"},
    };
    Script s;
    s.Until({{"screen", "MainUI"}});
    for (const Case& c : cases) s.Add(c.command);
    const size_t after = s.State();
    const Answers a = PlayPastTheGuide(s, scratch.path());
    ASSERT_EQ(a.run.lines.size(), s.size()) << a.run.errors;
    for (size_t i = 0; i < cases.size(); ++i) {
        const ordered_json answer = a[i + 1];
        EXPECT_EQ(answer["ok"], false) << cases[i].command.dump();
        EXPECT_NE(answer.value("error", std::string()).find(cases[i].mentions), std::string::npos)
            << cases[i].command.dump() << " -> " << answer.dump();
    }
    EXPECT_EQ(a[after]["ok"], true);
    EXPECT_TRUE(Lists(Screens(a[after]), "MainUI")) << "the menu carries on behind the refusals";
    EXPECT_TRUE(a[after]["battle"].is_null());
}

TEST(BattleFlowProgramTest, TheSameSeedAndCommandsPlayTheSameRun) {
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Click("MainUI/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    const size_t mid = [&] {
        s.Step(4);
        return s.State();
    }();
    s.Until({{"screen", "ChooseUI"}});
    const size_t end = s.State();
    s.Click("ChooseUI/**/Third/**/Btn");
    s.Until({{"gameType", "Gameing"}});
    s.Step(5);
    const size_t later = s.State();

    program_test::ScratchFolder one("sw-battle-seed-a");
    program_test::ScratchFolder two("sw-battle-seed-b");
    const Answers a = PlayPastTheGuide(s, one.path(), "--seed 99");
    const Answers b = PlayPastTheGuide(s, two.path(), "--seed 99");
    ASSERT_EQ(a.run.lines.size(), s.size()) << a.run.errors;
    ASSERT_EQ(b.run.lines.size(), s.size()) << b.run.errors;
    for (size_t i = 0; i < s.size(); ++i) {
        ordered_json x = a[i], y = b[i];
        // The save carries the wall-clock day of the first launch; everything else must agree.
        if (x.contains("profile")) x["profile"].erase("lastRefreshDailyTime"), y["profile"].erase("lastRefreshDailyTime");
        EXPECT_EQ(x, y) << "answer " << i << " differs between two runs of the same seed";
    }
    EXPECT_GT(a[mid]["battle"]["killCount"].get<int>(), 0) << "the comparison covers kills";
    EXPECT_GT(a[end]["pools"]["mCoinKey"]["made"].get<int>(), 0) << "and drops";
    EXPECT_GT(a[later]["battle"]["damage"]["shot"].get<double>(), 0);
}

}  // namespace
