// The HUD through the real program: the tower's health text after hits, the mana text after a
// spell, the kill bar and the purse after a won level, and the spell book pausing the game; the
// drawing area's reach, when it opens, what a stroke says when it fails, and a stroke under way
// when another screen opens over it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ConsoleScript.h"
#include "tests/app/ProgramRunner.h"

namespace {

using nlohmann::ordered_json;

// The circle of the spell book (or its first `upTo` of 49 points: no shape at all).
ordered_json HudCircle(int upTo = 49) {
    ordered_json pts = ordered_json::array();
    for (int i = 0; i < upTo; ++i)
        pts.push_back({540 + 260 * std::cos(2 * M_PI * i / 48), 900 + 260 * std::sin(2 * M_PI * i / 48)});
    return pts;
}

ordered_json Draw(const ordered_json& points, bool lift = true) {
    return {{"cmd", "draw"}, {"points", points}, {"lift", lift}};
}

// A battle of level 1 past the tutorial, `seconds` in, on a phone of `window` pixels.
console_script::Answers PlayBattle(const std::string& name, const std::string& window,
                                   const std::function<void(console_script::Script&)>& after) {
    console_script::Script s;
    s.Until({{"gameType", "Main"}, {"screen", "MainUI"}});
    s.Click("MainUI/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    s.Step(2);
    after(s);
    program_test::ScratchFolder scratch(name);
    program_test::StartPastTheGuide(scratch.path() / "data");
    console_script::Answers a;
    a.run = program_test::RunProgram("--headless --console --seed 3 --window " + window + " --data-dir '" +
                                         (scratch.path() / "data").string() + "'",
                                     s.Text(), scratch.path());
    EXPECT_EQ(a.run.lines.size(), s.size()) << a.run.errors;
    return a;
}

TEST(HudProgramTest, HealthManaAndThePurseReadAsTheBattleStands) {
    program_test::ScratchFolder scratch("sw-hud");
    // Answers are read back by position, so the numbers beside the entries are the indices used
    // below; a command added in the middle shifts every later one.
    const std::vector<ordered_json> commands = {
        {{"cmd", "stepuntil"}, {"gameType", "Main"}, {"screen", "MainUI"}},
        {{"cmd", "click"}, {"path", "MainUI/**/Play"}},
        {{"cmd", "stepuntil"}, {"gameType", "Gameing"}, {"battle", true}},
        {{"cmd", "step"}, {"seconds", 2}},
        {{"cmd", "hurt"}, {"damage", 2.2}},
        {{"cmd", "step"}, {"frames", 2}},
        {{"cmd", "find"}, {"path", "GamingUI/**/PlayerHealth"}},  // 6
        {{"cmd", "find"}, {"path", "GamingUI/**/MagicText"}},     // 7
        {{"cmd", "draw"}, {"points", HudCircle()}},
        {{"cmd", "step"}, {"frames", 2}},
        {{"cmd", "find"}, {"path", "GamingUI/**/MagicText"}},     // 10
        {{"cmd", "click"}, {"path", "GamingUI/**/Book"}},
        {{"cmd", "step"}, {"seconds", 1}},
        {{"cmd", "state"}},                                        // 13
        {{"cmd", "click"}, {"path", "MagicHelpUI/**/Resume"}},
        {{"cmd", "step"}, {"seconds", 1}},
        {{"cmd", "state"}},                                        // 16
        {{"cmd", "stepuntil"}, {"screen", "ChooseUI"}, {"seconds", 240}},
        {{"cmd", "state"}},                                        // 18
        {{"cmd", "find"}, {"path", "GamingUI/**/MoneyText"}},      // 19
    };
    std::string in;
    for (const ordered_json& c : commands) in += c.dump() + "\n";
    program_test::StartPastTheGuide(scratch.path() / "data");
    const program_test::Run r = program_test::RunProgram(
        "--headless --console --seed 3 --data-dir '" + (scratch.path() / "data").string() + "'", in, scratch.path());
    // One answer line per command; a run that stopped early ends here, before a(i) could index
    // past the last line.
    ASSERT_EQ(r.lines.size(), commands.size()) << r.errors;
    auto a = [&](size_t i) { return ordered_json::parse(r.lines[i]); };
    for (size_t i = 0; i < commands.size(); ++i) ASSERT_TRUE(a(i)["ok"]) << i << ": " << r.lines[i];

    // 2.2 damage off a full 20 leaves 17.8, and the text drops the fraction instead of rounding up
    // to 18.
    EXPECT_EQ(a(6)["text"], "17 / 20");
    EXPECT_EQ(a(7)["text"], "100 / 100");
    // Down from 100 at answer 7: the circle cost 20 mana.
    EXPECT_EQ(a(10)["text"], "80 / 100");
    EXPECT_EQ(a(13)["screens"].back(), "MagicHelpUI");
    EXPECT_TRUE(a(13)["paused"]);
    EXPECT_FALSE(a(16)["paused"]);
    const ordered_json battle = a(18)["battle"];
    EXPECT_EQ(battle["killCount"], battle["total"]);
    const double coins = battle["purse"]["coin"].get<double>();
    // An empty purse would let a counter that never moved from 0 pass the comparison below.
    ASSERT_GT(coins, 0);
    // The counter has counted up to the purse by the time the cards are offered.
    EXPECT_EQ(a(19)["text"], std::to_string(static_cast<long long>(std::lround(coins)))) << a(19);
}

TEST(HudProgramTest, TheHealthBarReadsZeroOfTheCapOnceTheTowerFalls) {
    size_t health = 0;
    const auto a = PlayBattle("sw-hud-fall", "540x960", [&](console_script::Script& s) {
        s.Add({{"cmd", "hurt"}, {"damage", 25}});
        s.Add({{"cmd", "step"}, {"frames", 2}});
        health = s.Find("GamingUI/**/PlayerHealth");
    });
    EXPECT_EQ(a[health]["text"], "0 / 20") << a[health];
}

TEST(HudProgramTest, TheDrawingAreaReachesTheTopBandOnBothPhoneShapes) {
    struct Case {
        const char* window;
        double canvasHeight;  // the reference canvas is 1080 wide; its height follows the phone
    };
    constexpr double kBand = 480;
    for (const Case c : {Case{"540x960", 1920}, Case{"540x1260", 2520}}) {
        size_t below = 0, inBand = 0;
        const auto a = PlayBattle(std::string("sw-hud-reach-") + c.window, c.window, [&](console_script::Script& s) {
            // A stroke starting just below the band draws; one starting in the band is the band's.
            below = s.Add(Draw({{540, c.canvasHeight - kBand - 12}, {700, c.canvasHeight - kBand - 200}}));
            s.Step(1);
            inBand = s.Add(Draw({{540, c.canvasHeight - kBand + 12}, {700, c.canvasHeight - kBand - 200}}));
        });
        ASSERT_TRUE(a[below]["ok"]) << c.window << " " << a[below];
        EXPECT_GT(a[below]["trail"].get<int>(), 0) << c.window << ": no trail just below the band";
        EXPECT_EQ(a[inBand]["trail"], 0) << c.window << ": the band itself drew";
    }
}

TEST(HudProgramTest, AFailedStrokeSaysWhatWentWrongOnceUnderTheBand) {
    struct Case {
        const char* name;
        int strokes;  // drawn one after the other, a few frames apart
        int points;   // of the spell book's circle
        const char* notice;
    };
    // Five circles spend the pool of 100; the sixth cannot be paid. Half a circle is no shape.
    for (const Case c : {Case{"nomatch", 2, 30, "No match"}, Case{"nomana", 7, 49, "Not enough mana"}}) {
        size_t notice = 0;
        const auto a = PlayBattle(std::string("sw-hud-notice-") + c.name, "540x960", [&](console_script::Script& s) {
            for (int i = 0; i < c.strokes; ++i) {
                s.Add(Draw(HudCircle(c.points)));
                s.Add({{"cmd", "step"}, {"frames", 3}});
            }
            s.Step(0.5);
            notice = s.Find("ToastUI/**/Notices");
        });
        EXPECT_EQ(a[notice]["text"], c.notice) << c.name << " " << a[notice];
        // A notice still showing is not shown again on top of itself.
        EXPECT_EQ(a[notice]["matches"], 1) << c.name << " " << a[notice];
    }
}

TEST(HudProgramTest, AStrokeUnderWayEndsWhenAScreenOpensOverIt) {
    // Pausing in battle judges the stroke as drawn so far (a whole circle: cast and paid); the
    // skill choice, once the level is won, drops it and says so.
    size_t paused = 0, paid = 0;
    const auto pause = PlayBattle("sw-hud-cut-pause", "540x960", [&](console_script::Script& s) {
        s.Add(Draw(HudCircle(), false));
        s.Click("GamingUI/**/PauseBtn");
        s.Add({{"cmd", "step"}, {"frames", 2}});
        paused = s.State();
        paid = s.Find("GamingUI/**/MagicText");
    });
    EXPECT_EQ(pause[paused]["screens"].back(), "GamePause");
    EXPECT_EQ(pause[paid]["text"], "80 / 100") << pause[paid];

    size_t choice = 0, dropped = 0;
    const auto won = PlayBattle("sw-hud-cut-choice", "540x960", [&](console_script::Script& s) {
        s.Add(Draw(HudCircle(), false));
        choice = s.Until({{"screen", "ChooseUI"}, {"seconds", 240}});
        s.Add({{"cmd", "step"}, {"frames", 2}});
        dropped = s.Find("ToastUI/**/Notices");
    });
    ASSERT_TRUE(won[choice]["ok"]) << won[choice];
    EXPECT_EQ(won[dropped]["text"], "Spell dropped") << won[dropped];
}

TEST(HudProgramTest, TheDrawingAreaOpensWithTheFirstDrawingLesson) {
    program_test::ScratchFolder scratch("sw-hud-lesson");
    console_script::Script s;
    s.Until({{"gameType", "Main"}, {"screen", "MainUI"}});
    s.Until({{"screen", "GuideUI"}, {"seconds", 10}});
    s.Click("GuideUI/**/Play");
    s.Until({{"gameType", "Gameing"}, {"battle", true}});
    s.Step(0.5);
    const size_t before = s.Find("GamingUI/**/DrawArea");
    const size_t refused = s.Add(Draw(HudCircle()));
    s.Until({{"screen", "GuideUI"}, {"seconds", 60}});
    s.Step(0.3);
    s.Add(Draw(HudCircle()));
    s.Step(0.5);
    const size_t after = s.Find("GamingUI/**/DrawArea");
    const console_script::Answers a = console_script::Play(s, scratch.path());
    ASSERT_EQ(a.run.lines.size(), s.size()) << a.run.errors;
    EXPECT_EQ(a[before]["active"], false) << a[before];
    EXPECT_EQ(a[refused]["ok"], false) << a[refused];
    EXPECT_EQ(a[after]["active"], true) << a[after];
}

}  // namespace
