// The developer panel's "all upgrades to max" through the real program: the menu's upgrade page
// under it shows what buying everything would have left, at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/ConsoleScript.h"

namespace {

using namespace console_script;

// Drives the whole program from a queued script: it presses the panel's button over the open menu,
// then looks at the upgrade page without leaving it. The calls on the script return indices into
// the answers, which exist only once Play has run, so every expectation stands after it. The
// profile starts with enough money for the upgrade tab's dot to show, which makes the dot's
// absence afterwards a result of the press.
TEST(DebugPanelProgramTest, AllUpgradesToMaxOpensEveryStageAndTheUpgradePageShowsTheTopLevels) {
    struct Case {
        int unlocked;  // stages open before the press
        int presses;
    };
    // Labels count from one and the saved level from zero: with a table of 10 rows the page would
    // read "Lv. 10" while ATKLevel holds 9.
    const std::string top = "Lv. " + std::to_string(ContentTable("develop").size());
    // Four stages open at the start, or a second press, must still leave the count at 4.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{4, 1}, Case{1, 2}}) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " stages open, pressed " + std::to_string(c.presses) + " times");
        program_test::ScratchFolder scratch("sw-debug-panel");
        PrepareProfile(scratch.path(), [&c](nlohmann::json& p) {
            PastTheGuide(p);
            p["mGuideStep"]["5"] = 2;  // no upgrade prompt over the menu
            p["money"] = 100000;         // upgrades to buy: the upgrade tab shows its dot
            p["UnlockUpgradeCount"] = c.unlocked;
        });
        Script s;
        s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
        s.Step(1.5);
        const size_t dotBefore = s.Find("MainUI/**/UpgradeTab/Dot");
        s.Add({{"cmd", "key"}, {"key", "F1"}});
        s.Step(1);
        for (int i = 0; i < c.presses; ++i) {
            s.Click("DebugUI/**/AllUpGradeMax");
            s.Step(0.2);
        }
        const size_t state = s.State();
        const std::string page = "MainUI/**/UpgradeView/**/";
        std::vector<size_t> levels;
        for (const char* row : {"ATK", "HP", "ASP", "HR", "ARA", "CRI", "CRF", "Bonus"})
            levels.push_back(s.Find(page + row + "/**/Level"));
        const size_t lastRow = s.Find(page + "Bonus");
        // The cover looked up is the first one still closed, capped at the third: 1 open gives
        // Unlock1, 2 gives Unlock2, 4 gives Unlock3.
        const size_t cover = s.Find(page + "Unlock" + std::to_string(std::min(c.unlocked, 3)));
        const size_t reset = s.Find(page + "ReSetSkil");
        const size_t dot = s.Find("MainUI/**/UpgradeTab/Dot");
        s.Add({{"cmd", "quit"}});
        const Answers a = Play(s, scratch.path());
        ASSERT_EQ(a.run.status, 0) << a.run.errors;
        // The dot is the last lookup queued, so an answer for it means the earlier indices can be
        // read too.
        ASSERT_GT(a.run.lines.size(), dot) << a.run.errors;

        EXPECT_EQ(a[state]["profile"]["UnlockUpgradeCount"], 4) << "every stage open, and no more";
        EXPECT_EQ(a[state]["profile"]["mBaseModel"]["ATKLevel"], ContentTable("develop").size() - 1);
        for (size_t i : levels) EXPECT_EQ(a[i]["text"], top) << a.run.lines[i];
        EXPECT_EQ(a[lastRow]["active"], true) << "the last stage's rows are shown";
        EXPECT_EQ(a[cover]["active"], false) << "no stage's cover is left";
        EXPECT_EQ(a[reset]["active"], true) << "with every stage open the reset is offered";
        EXPECT_EQ(a[dotBefore]["active"], true) << a.run.lines[dotBefore];
        EXPECT_EQ(a[dot]["active"], false) << "nothing left to buy";
    }
}

}  // namespace
