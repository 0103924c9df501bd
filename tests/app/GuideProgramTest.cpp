// The tutorial through the real program and its real screens: a fresh player's first prompt
// raised by the menu on the Play button, the battle's drawing and spell-book lessons and the card
// lesson on the skill choice; the menu's chains from the upgrade tab to the hero's level-up, each
// raised by the screen the one before leads to; and prompts whose element is not on any screen,
// which are skipped with an error while the game goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ConsoleScript.h"

namespace {

using namespace console_script;

ordered_json Open(int prompt) { return {{"cmd", "open"}, {"screen", "GuideUI"}, {"guide", prompt}}; }

// A stroke across the middle of the reference screen, where the drawing area lies.
ordered_json Stroke() {
    ordered_json points = ordered_json::array();
    for (int x = 340; x <= 740; x += 40) points.push_back({x, 960});
    return {{"cmd", "draw"}, {"points", points}};
}

TEST(GuideProgramTest, AFreshPlayerIsLedFromPlayThroughTheBattleLessonsAndTheCardLesson) {
    program_test::ScratchFolder scratch("sw-guide-fresh");
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    // The menu raises the first prompt on its own.
    s.Until({{"screen", "GuideUI"}, {"seconds", 10}});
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

    // Level 1: the first drawing lesson.
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    s.Until({{"screen", "GuideUI"}, {"seconds", 60}});
    s.Step(0.3);
    const size_t drawLesson = s.State();
    const size_t drawArea = s.Find("GuideUI/Bg/DrawArea");
    const size_t drawBubble = s.Find("GuideUI/qipao1");
    s.Add(Stroke());
    s.Step(0.3);
    const size_t drawn = s.State();

    // The first skill choice: the card lesson on the tutorial card.
    s.Until({{"screen", "ChooseUI"}, {"seconds", 300}});
    // The lesson comes once the cards have slid in.
    s.Until({{"screen", "GuideUI"}, {"seconds", 10}});
    s.Step(0.3);
    const size_t lesson = s.State();
    const size_t card = s.Find("GuideUI/Bg/Third");
    const size_t cardName = s.Find("GuideUI/Bg/Third/**/Name");
    const size_t cardBubble = s.Find("GuideUI/qipao1");
    s.Click("GuideUI/**/Third/**/Btn");
    s.Step(0.1);
    const size_t picked = s.State();
    s.Until({{"gameType", "Gameing"}});
    s.Step(2);
    const size_t playing = s.State();

    // Level 2: the spell book.
    s.Until({{"screen", "GuideUI"}, {"seconds", 120}});
    s.Step(0.3);
    const size_t book = s.Find("GuideUI/Bg/Book");
    const size_t bookBubble = s.Find("GuideUI/qipao1");
    s.Click("GuideUI/**/Book");
    s.Step(0.5);
    const size_t bookOpen = s.State();
    s.Click("MagicHelpUI/**/Resume");
    s.Step(0.5);

    // Level 3: the second drawing lesson.
    s.Until({{"screen", "ChooseUI"}, {"seconds", 300}});
    s.Step(0.5);
    s.Click("ChooseUI/**/First/**/Btn");
    s.Until({{"gameType", "Gameing"}});
    s.Until({{"screen", "GuideUI"}, {"seconds", 120}});
    s.Step(0.3);
    const size_t secondDraw = s.State();
    s.Add(Stroke());
    s.Step(0.3);
    const size_t done = s.State();
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    ASSERT_GT(a.run.lines.size(), done) << a.run.errors;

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

    EXPECT_EQ(a[drawLesson]["guide"]["on"], true);
    EXPECT_EQ(a[drawLesson]["time"]["scale"], 0.0) << "the battle stops for the lesson";
    EXPECT_EQ(a[drawArea]["matches"], 1) << "the drawing area is lifted";
    EXPECT_EQ(a[drawBubble]["sprite"], "Guide02");
    EXPECT_EQ(a[drawn]["profile"]["mGuideStep"]["1"], 1) << "any drawing ends the lesson";
    EXPECT_EQ(a[drawn]["guide"]["on"], false);
    EXPECT_FALSE(HasScreen(a[drawn], "GuideUI"));
    EXPECT_GT(a[drawn]["time"]["scale"].get<double>(), 0.0) << "the battle goes on";
    EXPECT_EQ(a[drawn]["battle"]["hero"]["mana"], a[drawLesson]["battle"]["hero"]["mana"])
        << "the lesson's spell costs no mana";

    EXPECT_TRUE(HasScreen(a[lesson], "ChooseUI"));
    EXPECT_EQ(a[card]["matches"], 1) << "the third card is lifted";
    EXPECT_EQ(a[cardName]["text"], "Arrow Ring") << "the lesson deals the tutorial card third";
    EXPECT_EQ(a[cardBubble]["sprite"], "Guide04");
    EXPECT_EQ(a[picked]["profile"]["mGuideStep"]["4"], 1);
    EXPECT_EQ(a[picked]["guide"]["on"], false);
    EXPECT_EQ(a[playing]["gameType"], "Gameing");
    EXPECT_GT(a[playing]["time"]["scale"].get<double>(), 0.0) << "play goes on after the lesson";

    EXPECT_EQ(a[book]["matches"], 1) << "the spell book button is lifted";
    EXPECT_EQ(a[bookBubble]["sprite"], "Guide03");
    EXPECT_TRUE(HasScreen(a[bookOpen], "MagicHelpUI")) << "the button opens the book as ever";
    EXPECT_EQ(a[bookOpen]["profile"]["mGuideStep"]["2"], 1);
    EXPECT_FALSE(HasScreen(a[bookOpen], "GuideUI"));

    EXPECT_EQ(a[secondDraw]["guide"]["on"], true);
    const ordered_json steps = a[done]["profile"]["mGuideStep"];
    for (const char* k : {"0", "1", "2", "3", "4"}) EXPECT_EQ(steps[k], 1) << k;
    EXPECT_EQ(steps.size(), 5u) << steps.dump();
    EXPECT_EQ(a[done]["guide"]["on"], false);
    EXPECT_GT(a[done]["time"]["scale"].get<double>(), 0.0);
}

TEST(GuideProgramTest, APromptWhoseElementIsOnNoScreenIsSkippedAndRecordsNothing) {
    program_test::ScratchFolder scratch("sw-guide-missing");
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Until({{"screen", "GuideUI"}, {"seconds", 10}});
    s.Step(0.5);
    const size_t busy = s.Add(Open(10));
    s.Click("GuideUI/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    s.Step(1);
    // The chest offer is nowhere in battle.
    const size_t missing = s.Add(Open(10));
    s.Step(0.2);
    const size_t after = s.State();
    const size_t bad = s.Add({{"cmd", "open"}, {"screen", "GuideUI"}, {"guide", 14}});
    const size_t again = s.Add(Open(2));
    s.Step(0.2);
    const size_t shown = s.State();
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    ASSERT_GT(a.run.lines.size(), shown) << a.run.errors;
    EXPECT_EQ(a[busy]["ok"], false) << "refused while the menu's prompt shows";
    EXPECT_EQ(a[missing]["ok"], true);
    EXPECT_FALSE(HasScreen(a[after], "GuideUI"));
    EXPECT_EQ(a[after]["guide"]["on"], false) << "a skipped prompt holds back no later one";
    EXPECT_EQ(a[after]["profile"]["mGuideStep"].size(), 1u) << a[after]["profile"]["mGuideStep"].dump();
    EXPECT_GT(a[after]["time"]["scale"].get<double>(), 0.0) << "the battle goes on";
    EXPECT_NE(a.run.errors.find("prompt 10 points at \"BoxNoticeUI/**/FreeBtn\""), std::string::npos) << a.run.errors;
    EXPECT_EQ(a[bad]["ok"], false);
    EXPECT_EQ(a[again]["ok"], true);
    EXPECT_TRUE(HasScreen(a[shown], "GuideUI"));
    EXPECT_EQ(a[shown]["guide"]["on"], true);
}

// The menu's prompts, each raised by the screen the prompt before leads to: the store tab, its
// first chest and the offer's free button; the chest's result raising the hero tab, the first
// hero, its level-up and the hero screen's level-up; after a run, the upgrade tab and the HP
// upgrade. Each chain is recorded only once walked through, and then the whole tutorial is done.
TEST(GuideProgramTest, TheMenuChainsAreRaisedByTheirOwnScreensAndRecordWhenWalkedThrough) {
    program_test::ScratchFolder scratch("sw-guide-menu");
    PrepareProfile(scratch.path(), [](nlohmann::json& p) {
        p["money"] = 1000000;
        p["mDiamond"] = 1000;
        // The battle's lessons are behind this player, and the second scene is reached, which
        // opens the store.
        for (int k = 0; k <= 4; ++k) p["mGuideStep"][std::to_string(k)] = 1;
        while (p["mthemeInfo"].size() < 2)
            p["mthemeInfo"].push_back({{"mThemeId", p["mthemeInfo"].size()}, {"leveleId", 1}, {"maxLevelId", 1}});
        p["mthemeInfo"][0]["maxLevelId"] = 20;
        p["mthemeInfo"][1]["maxLevelId"] = 2;
        p["mMaxThemeId"] = 2;
    });
    Script s;
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Until({{"screen", "GuideUI"}, {"seconds", 10}});
    s.Step(0.5);
    const size_t storeTab = s.Find("GuideUI/Bg/StoreTab");
    s.Click("GuideUI/**/StoreTab");
    s.Step(2);
    const size_t chestLifted = s.Find("GuideUI/Bg/Box1");
    s.Click("GuideUI/**/Box1/**/ItemBtn");
    s.Step(2);
    const size_t offer = s.State();
    const size_t freeLifted = s.Find("GuideUI/Bg/FreeBtn");
    s.Click("GuideUI/**/FreeBtn");
    s.Step(3);
    const size_t storeDone = s.State();
    s.Click("BoxUI/**/Open");
    s.Step(3);
    s.Click("BoxUI/**/Close");
    s.Step(1);
    const size_t heroTab = s.State();
    const size_t heroTabLifted = s.Find("GuideUI/Bg/HeroTab");
    s.Click("GuideUI/**/HeroTab");
    s.Step(2);
    const size_t heroLifted = s.Find("GuideUI/Bg/Hero1");
    s.Click("GuideUI/**/Hero1/**/HSelectBtn");
    s.Step(0.5);
    const size_t selected = s.State();
    const size_t stillLifted = s.Find("GuideUI/Bg/Hero1");
    s.Click("GuideUI/**/Hero1/**/HLevelUp");
    s.Step(2);
    const size_t info = s.State();
    const size_t heroBack = s.Find("MainUI/**/Cards/Hero1");
    const size_t levelUpLifted = s.Find("GuideUI/Bg/LevelUp");
    s.Click("GuideUI/**/LevelUp");
    s.Step(1);
    const size_t heroDone = s.State();

    // A run and back: the menu opens again and raises the upgrade prompts.
    s.Click("HeroInfoUI/**/Close");
    s.Step(1);
    s.Click("MainUI/**/BottomView/PlayTab");
    s.Step(1.5);
    s.Click("MainUI/**/PlayView/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    s.Step(3);
    s.Click("GamingUI/**/PauseBtn");
    s.Step(0.3);
    s.Click("GamePause/**/Back");
    s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
    s.Until({{"screen", "GuideUI"}, {"seconds", 10}});
    s.Step(0.5);
    const size_t tabLifted = s.Find("GuideUI/Bg/UpgradeTab");
    s.Click("GuideUI/**/UpgradeTab");
    s.Step(2);
    const size_t upgradeLifted = s.Find("GuideUI/Bg/Upgrade");
    s.Click("GuideUI/**/Upgrade");
    s.Step(0.5);
    const size_t upgraded = s.State();
    s.Add({{"cmd", "quit"}});
    const Answers a = Play(s, scratch.path());
    ASSERT_EQ(a.run.status, 0) << a.run.errors;
    ASSERT_GT(a.run.lines.size(), upgraded) << a.run.errors;

    EXPECT_EQ(a[storeTab]["matches"], 1) << "the menu raises prompt 7 once the store is open";
    EXPECT_EQ(a[chestLifted]["matches"], 1) << "the store page raises prompt 9";
    EXPECT_TRUE(HasScreen(a[offer], "BoxNoticeUI"));
    EXPECT_TRUE(HasScreen(a[offer], "GuideUI")) << "the store chain keeps the screen for its next prompt";
    EXPECT_EQ(a[offer]["guide"]["id"], 9);
    EXPECT_FALSE(a[offer]["profile"]["mGuideStep"].contains("9")) << "a chain half-way records nothing";
    EXPECT_EQ(a[freeLifted]["matches"], 1) << "the opened offer raises prompt 10";
    for (const char* k : {"7", "9", "10"}) EXPECT_EQ(a[storeDone]["profile"]["mGuideStep"][k], 1) << k;
    EXPECT_TRUE(HasScreen(a[storeDone], "BoxUI")) << "the free chest opens";
    EXPECT_FALSE(HasScreen(a[storeDone], "GuideUI"));

    EXPECT_TRUE(HasScreen(a[heroTab], "GuideUI"));
    EXPECT_EQ(a[heroTabLifted]["matches"], 1) << "the chest's result raises prompt 8: its card levels the first hero";
    EXPECT_EQ(a[heroLifted]["matches"], 1) << "the hero page raises prompt 11";
    EXPECT_EQ(a[selected]["guide"]["id"], 11);
    EXPECT_EQ(a[stillLifted]["matches"], 1) << "prompt 12 goes on with the hero prompt 11 lifted";
    EXPECT_FALSE(a[selected]["profile"]["mGuideStep"].contains("11"));
    EXPECT_TRUE(HasScreen(a[info], "HeroInfoUI"));
    EXPECT_EQ(a[heroBack]["matches"], 1) << "the hero went back to its list after prompt 12";
    EXPECT_EQ(a[levelUpLifted]["matches"], 1) << "the hero screen raises prompt 13";
    for (const char* k : {"8", "11", "12", "13"}) EXPECT_EQ(a[heroDone]["profile"]["mGuideStep"][k], 1) << k;
    EXPECT_FALSE(HasScreen(a[heroDone], "GuideUI"));
    EXPECT_EQ(a[heroDone]["guide"]["on"], false);
    EXPECT_EQ(a[heroDone]["profile"]["mHeroInfo"][0]["level"], a[info]["profile"]["mHeroInfo"][0]["level"].get<int>() + 1)
        << "the level-up went through";

    EXPECT_EQ(a[tabLifted]["matches"], 1) << "the menu raises prompt 5 on the upgrade tab";
    EXPECT_EQ(a[upgradeLifted]["matches"], 1) << "the upgrade page raises prompt 6 on the HP upgrade";
    const ordered_json steps = a[upgraded]["profile"]["mGuideStep"];
    for (int k = 0; k < 14; ++k) EXPECT_EQ(steps[std::to_string(k)], 1) << k;
    EXPECT_FALSE(HasScreen(a[upgraded], "GuideUI"));
    EXPECT_EQ(a[upgraded]["guide"]["on"], false);
}

// Each menu chain begins under the loading screen, which stops time and closes under it: when
// the chain's last prompt closes on the menu, the game runs again at the player's speed.
TEST(GuideProgramTest, AMenuChainThatEndsOnTheMenuLeavesTheGameRunning) {
    struct Case {
        const char* chain;
        std::vector<int> done;  // steps behind the player
        bool store;             // the second scene reached, the store and heroes tabs open
        std::vector<std::string> presses;
    };
    const std::vector<Case> cases = {
        {"5, 6", {0, 1, 2, 3, 4}, false, {"GuideUI/**/UpgradeTab", "GuideUI/**/Upgrade"}},
        {"7, 9, 10", {0, 1, 2, 3, 4, 5, 6}, true,
         {"GuideUI/**/StoreTab", "GuideUI/**/Box1/**/ItemBtn", "GuideUI/**/FreeBtn"}},
        {"8, 11, 12, 13", {0, 1, 2, 3, 4, 5, 6, 7, 9, 10}, true,
         {"GuideUI/**/HeroTab", "GuideUI/**/Hero1/**/HSelectBtn", "GuideUI/**/Hero1/**/HLevelUp",
          "GuideUI/**/LevelUp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        program_test::ScratchFolder scratch("sw-guide-resume");
        PrepareProfile(scratch.path(), [&c](nlohmann::json& p) {
            p["money"] = 1000000;
            p["mDiamond"] = 1000;
            p["mHeroInfo"][0]["count"] = 50;  // the first hero can be levelled
            for (int k : c.done) p["mGuideStep"][std::to_string(k)] = 1;
            if (c.store) {
                p["mthemeInfo"][0]["maxLevelId"] = 20;
                p["mthemeInfo"][1]["maxLevelId"] = 2;
                p["mMaxThemeId"] = 2;
                p["mIsUnlockShop"] = true;
            }
        });
        Script s;
        s.Until({{"screen", "MainUI"}, {"gameType", "Main"}});
        s.Until({{"screen", "GuideUI"}, {"seconds", 10}});
        s.Step(0.5);
        const size_t first = s.State();
        std::vector<size_t> presses;
        for (const std::string& path : c.presses) {
            presses.push_back(s.Click(path));
            s.Step(2);
        }
        const size_t ended = s.State();
        s.Add({{"cmd", "quit"}});
        const Answers a = Play(s, scratch.path());
        ASSERT_EQ(a.run.status, 0) << a.run.errors;
        ASSERT_GT(a.run.lines.size(), ended) << a.run.errors;
        EXPECT_EQ(a[first]["time"]["scale"], 0.0) << "the chain's first prompt holds the game";
        for (size_t i : presses) EXPECT_EQ(a[i]["ok"], true) << a.run.lines[i];
        EXPECT_FALSE(HasScreen(a[ended], "GuideUI")) << "the chain is over";
        EXPECT_EQ(a[ended]["guide"]["on"], false);
        EXPECT_EQ(a[ended]["time"]["scale"], a[ended]["profile"]["TimeScale"]) << "the game runs at the player's speed";
        EXPECT_EQ(a[ended]["paused"], false);
    }
}

// A player who touches only what each prompt points at, from a fresh profile: the built-in
// player plays on until every one of the fourteen steps is recorded in the saved profile.
TEST(GuideProgramTest, EveryPromptIsReachedAndRecordedFromAFreshProfileByPlayingOn) {
    program_test::ScratchFolder scratch("sw-guide-whole");
    const std::filesystem::path data = scratch.path() / "data";
    const auto run = program_test::RunProgram(
        "--headless --autoplay --runs 6 --seed 3 --policy greedy --data-dir '" + data.string() + "'", "", scratch.path());
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json profile = nlohmann::json::parse(std::ifstream(data / "UserData"), nullptr, false);
    ASSERT_TRUE(profile.is_object()) << "no save written";
    for (int step = 0; step < 14; ++step)
        EXPECT_TRUE(profile["mGuideStep"].contains(std::to_string(step))) << "step " << step << " never recorded";
    EXPECT_EQ(run.errors.find("the prompt is skipped"), std::string::npos) << run.errors;
}

}  // namespace
