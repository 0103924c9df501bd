// The tutorial through the real program: a fresh player's first prompt on the Play button, the
// battle's lessons, the card lesson on the skill choice, and prompts whose element is not on any
// screen, which are skipped with an error while the game goes on.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ConsoleScript.h"

namespace {

using namespace console_script;

ordered_json Open(int prompt) { return {{"cmd", "open"}, {"screen", "GuideUI"}, {"guide", prompt}}; }

TEST(GuideProgramTest, AFreshPlayerIsLedFromPlayToTheCardLesson) {
    program_test::ScratchFolder scratch("sw-guide-fresh");
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(1);
    // The menu's own opener shows prompt 0 on a fresh profile; the console opens it the same way.
    s.Add(Open(0));
    s.Step(0.5);
    const size_t shown = s.State();
    const size_t lifted = s.Find("GuideUI/Bg/Play");
    const size_t gone = s.Find("MainUI/**/PlayView/Play");
    const size_t bubble = s.Find("GuideUI/qipao1");
    const size_t pointer = s.Find("GuideUI/Notice");
    const size_t twice = s.Add(Open(0));
    s.Click("GuideUI/**/Play");
    s.Step(0.1);
    const size_t pressed = s.State();
    const size_t back = s.Find("MainUI/**/PlayView/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    s.Until({{"screen", "ChooseUI"}, {"seconds", 300}});
    s.Step(0.5);
    const size_t lesson = s.State();
    const size_t card = s.Find("GuideUI/Bg/Third");
    const size_t cardBubble = s.Find("GuideUI/qipao1");
    s.Click("GuideUI/**/Third/**/Btn");
    s.Step(0.1);
    const size_t picked = s.State();
    const size_t cardBack = s.Find("ChooseUI/**/Cards/Third");
    s.Until({{"gameType", "Gameing"}});
    s.Step(2);
    const size_t playing = s.State();
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    ASSERT_GT(a.run.lines.size(), playing) << a.run.errors;

    EXPECT_TRUE(HasScreen(a[shown], "GuideUI"));
    EXPECT_EQ(a[shown]["guide"]["on"], true);
    EXPECT_EQ(a[shown]["time"]["scale"], 0.0) << "a prompt stops the game";
    EXPECT_EQ(a[lifted]["matches"], 1) << "the Play button lies on the guide's background";
    EXPECT_EQ(a[gone]["ok"], false) << "and no longer in the menu";
    EXPECT_EQ(a[bubble]["active"], true);
    EXPECT_EQ(a[bubble]["sprite"], "Guide01");
    EXPECT_EQ(a[pointer]["active"], true);
    EXPECT_EQ(a[twice]["ok"], false) << "one prompt at a time";

    EXPECT_EQ(a[pressed]["guide"]["on"], false);
    EXPECT_EQ(a[pressed]["guide"]["id"], 0);
    EXPECT_EQ(a[pressed]["profile"]["mGuideStep"]["0"], 1);
    EXPECT_FALSE(HasScreen(a[pressed], "GuideUI"));
    EXPECT_EQ(a[back]["matches"], 1) << "the Play button is back on its page";

    EXPECT_TRUE(HasScreen(a[lesson], "ChooseUI"));
    EXPECT_EQ(a[card]["matches"], 1) << "the third card is lifted";
    EXPECT_EQ(a[cardBubble]["sprite"], "Guide04");
    EXPECT_EQ(a[picked]["profile"]["mGuideStep"]["4"], 1);
    EXPECT_EQ(a[picked]["guide"]["on"], false);
    EXPECT_EQ(a[cardBack]["matches"], 1) << "the card went back among the others";
    EXPECT_EQ(a[playing]["gameType"], "Gameing");
    EXPECT_GT(a[playing]["time"]["scale"].get<double>(), 0.0) << "play goes on after the lesson";
    // The HUD has no drawing area nor spell book yet: the battle lessons say so and stay out of the way.
    EXPECT_NE(a.run.errors.find("prompt 1 points at \"GamingUI/**/DrawArea\""), std::string::npos) << a.run.errors;
}

TEST(GuideProgramTest, APromptWhoseElementIsOnNoScreenIsSkippedAndRecordsNothing) {
    program_test::ScratchFolder scratch("sw-guide-missing");
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(1);
    const size_t missing = s.Add(Open(10));
    s.Step(0.2);
    const size_t after = s.State();
    const size_t bad = s.Add({{"cmd", "open"}, {"screen", "GuideUI"}, {"guide", 14}});
    const size_t again = s.Add(Open(0));
    s.Step(0.2);
    const size_t shown = s.State();
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    ASSERT_GT(a.run.lines.size(), shown) << a.run.errors;
    EXPECT_EQ(a[missing]["ok"], true);
    EXPECT_FALSE(HasScreen(a[after], "GuideUI"));
    EXPECT_EQ(a[after]["guide"]["on"], false) << "a skipped prompt holds back no later one";
    EXPECT_TRUE(a[after]["profile"]["mGuideStep"].empty());
    EXPECT_GT(a[after]["time"]["scale"].get<double>(), 0.0);
    EXPECT_NE(a.run.errors.find("prompt 10 points at \"BoxNoticeUI/**/FreeBtn\""), std::string::npos) << a.run.errors;
    EXPECT_EQ(a[bad]["ok"], false);
    EXPECT_EQ(a[again]["ok"], true);
    EXPECT_TRUE(HasScreen(a[shown], "GuideUI"));
}

// The menu panels' prompts, each opened on its element as its opener does (the panels shown on
// their own by the console): the HP upgrade, the store chain and the hero chain, each recorded
// only once its chain is walked through.
TEST(GuideProgramTest, ThePanelPromptsLiftTheirElementsAndTheChainsRecordWhenWalkedThrough) {
    program_test::ScratchFolder scratch("sw-guide-panels");
    PrepareProfile(scratch.path(), [](nlohmann::json& p) {
        p["money"] = 1000000;
        p["mDiamond"] = 1000;
        for (int k = 0; k <= 4; ++k) p["mGuideStep"][std::to_string(k)] = 1;
    });
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Step(1);
    s.Add({{"cmd", "panel"}, {"name", "MainUpgrade"}});
    s.Step(0.5);
    s.Add(Open(6));
    s.Step(0.5);
    const size_t upgradeLifted = s.Find("GuideUI/Bg/Upgrade");
    s.Click("GuideUI/**/Upgrade");
    s.Step(0.5);
    const size_t upgraded = s.State();

    s.Add({{"cmd", "panel"}, {"name", "MainStore"}});
    s.Step(0.5);
    s.Add(Open(9));
    s.Step(0.5);
    const size_t chestLifted = s.Find("GuideUI/Bg/Box1");
    s.Click("GuideUI/**/Box1/**/ItemBtn");
    s.Step(1);
    const size_t offer = s.State();
    s.Add(Open(10));
    s.Step(0.5);
    s.Click("GuideUI/**/FreeBtn");
    s.Step(1);
    const size_t storeDone = s.State();

    s.Add({{"cmd", "panel"}, {"name", "MainHero"}});
    s.Step(0.5);
    s.Add(Open(11));
    s.Step(0.5);
    s.Click("GuideUI/**/Hero1/**/HSelectBtn");
    s.Step(0.5);
    const size_t selected = s.State();
    const size_t stillLifted = s.Find("GuideUI/Bg/Hero1");
    s.Add(Open(12));
    s.Step(0.5);
    s.Click("GuideUI/**/Hero1/**/HLevelUp");
    s.Step(1);
    const size_t info = s.State();
    const size_t heroBack = s.Find("MainPanels/**/Cards/Hero1");
    s.Add(Open(13));
    s.Step(0.5);
    s.Click("GuideUI/**/LevelUp");
    s.Step(1);
    const size_t heroDone = s.State();
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    ASSERT_GT(a.run.lines.size(), heroDone) << a.run.errors;

    EXPECT_EQ(a[upgradeLifted]["matches"], 1);
    EXPECT_EQ(a[upgraded]["profile"]["mGuideStep"]["6"], 1) << "the HP upgrade ends prompt 6";
    EXPECT_FALSE(HasScreen(a[upgraded], "GuideUI"));

    EXPECT_EQ(a[chestLifted]["matches"], 1);
    EXPECT_TRUE(HasScreen(a[offer], "BoxNoticeUI"));
    EXPECT_TRUE(HasScreen(a[offer], "GuideUI")) << "the store chain keeps the screen for its next prompt";
    EXPECT_EQ(a[offer]["guide"]["id"], 9);
    EXPECT_FALSE(a[offer]["profile"]["mGuideStep"].contains("9")) << "a chain half-way records nothing";
    for (const char* k : {"7", "9", "10"}) EXPECT_EQ(a[storeDone]["profile"]["mGuideStep"][k], 1) << k;
    EXPECT_FALSE(HasScreen(a[storeDone], "GuideUI"));

    EXPECT_EQ(a[selected]["guide"]["id"], 11);
    EXPECT_EQ(a[stillLifted]["matches"], 1) << "prompt 12 goes on with the hero prompt 11 lifted";
    EXPECT_FALSE(a[selected]["profile"]["mGuideStep"].contains("11"));
    EXPECT_TRUE(HasScreen(a[info], "HeroInfoUI"));
    EXPECT_EQ(a[heroBack]["matches"], 1) << "the hero went back to its list after prompt 12";
    for (const char* k : {"8", "11", "12", "13"}) EXPECT_EQ(a[heroDone]["profile"]["mGuideStep"][k], 1) << k;
    EXPECT_FALSE(HasScreen(a[heroDone], "GuideUI"));
    EXPECT_EQ(a[heroDone]["guide"]["on"], false);
}

}  // namespace
