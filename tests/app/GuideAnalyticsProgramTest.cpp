// Presses made for a tutorial prompt are the lesson's, not the player's: the spell book and the
// hero's level-up are reported to analytics only when pressed outside a prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ConsoleScript.h"
#include "tests/support/AnalyticsRows.h"

namespace {

using namespace console_script;

// Plays each button twice, once lifted by a prompt and once on its own screen, and counts the rows
// its event leaves in the analytics database. The case without a prompt proves that the event is
// sent at all, which gives the zero in the other its meaning. The database is read after Play
// returns, when the script has already quit the program.
TEST(GuideAnalyticsProgramTest, TheSpellBookAndTheHeroLevelUpAreReportedOnlyOutsideATutorialPrompt) {
    struct Case {
        const char* what;
        std::vector<std::string> reach;  // clicks that bring the button on screen
        int prompt;                      // the prompt opened over it, or -1
        // Under a prompt the button is reached through GuideUI, since the prompt takes it off its
        // own screen while it shows.
        std::string press;
        const char* event;
        int reported;
    };
    const std::vector<std::string> battle = {"MainUI/**/Play"};
    const std::vector<std::string> hero = {"MainUI/**/HeroTab", "MainUI/**/Hero1/**/HSelectBtn",
                                           "MainUI/**/Hero1/**/HLevelUp"};
    const std::vector<Case> cases = {
        {"the spell book for its lesson", battle, 2, "GuideUI/**/Book", "Game_BtnClick_MagicBook", 0},
        {"the spell book in play", battle, -1, "GamingUI/**/Book", "Game_BtnClick_MagicBook", 1},
        {"the hero's level-up for its lesson", hero, 13, "GuideUI/**/LevelUp", "Hero_BtnClick_Levelup", 0},
        {"the hero's level-up on the hero screen", hero, -1, "HeroInfoUI/**/LevelUp", "Hero_BtnClick_Levelup", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case keeps one case's rows out of the next one's count.
        program_test::ScratchFolder scratch("sw-guide-analytics");
        PrepareProfile(scratch.path(), [](nlohmann::json& p) {
            PastTheGuide(p);
            p["mGuideStep"]["5"] = 2;  // the upgrade prompt's second showing is behind this player too
            p["money"] = 100000;
            p["mHeroInfo"][0]["count"] = 50;  // the first hero can be levelled
            p["mthemeInfo"][0]["maxLevelId"] = 20;
            p["mthemeInfo"][1]["maxLevelId"] = 2;
            p["mMaxThemeId"] = 2;
            p["mIsUnlockShop"] = true;
        });
        Script s;
        s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
        s.Step(1.5);
        std::vector<size_t> steps;
        for (const std::string& path : c.reach) {
            steps.push_back(s.Click(path));
            s.Step(1.5);
        }
        if (c.prompt >= 0) {
            // The prompt is opened by command, because the prepared profile has the tutorial
            // behind it and the button has to be on screen first.
            steps.push_back(s.Add({{"cmd", "open"}, {"screen", "GuideUI"}, {"guide", c.prompt}}));
            s.Step(0.5);
        }
        const size_t press = s.Click(c.press);
        s.Step(0.5);
        const size_t after = s.State();
        s.Add({{"cmd", "quit"}});
        const Answers a = Play(s, scratch.path());
        ASSERT_EQ(a.run.status, 0) << a.run.errors;
        // A click that missed would also leave no rows, so the cases expecting 0 would pass for
        // the wrong reason without these checks.
        for (size_t i : steps) ASSERT_EQ(a[i]["ok"], true) << a.run.lines[i];
        ASSERT_EQ(a[press]["ok"], true) << a.run.lines[press];
        EXPECT_EQ(a[after]["guide"]["on"], false) << "a prompt's press ends the prompt";

        const std::string database = (scratch.path() / "data" / "analytics.sqlite").string();
        const std::string where = std::string("service = 'event' AND name = '") + c.event + "'";
        // The count is exact, so an event sent twice for one press fails as well.
        EXPECT_EQ(testing_support::ReadAnalyticsRows(database, where.c_str()).size(), static_cast<size_t>(c.reported));
        // Only the pressed prompt may add a Guide_Click row; the clicks that led to the button
        // were made with no prompt open.
        if (c.prompt >= 0) {
            const std::string click = "service = 'event' AND name = 'Guide_Click'";
            EXPECT_EQ(testing_support::ReadAnalyticsRows(database, click.c_str()).size(), 1u)
                << "the prompt's own event is the one sent";
        }
    }
}

}  // namespace
