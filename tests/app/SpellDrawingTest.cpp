// Spells drawn through the real program: a stroke on the HUD's drawing area in reference
// coordinates is recognised, paid from the mana pool and reported in the battle state; a
// scribble gives the empty result and its picture notice; a spell the pool cannot pay costs
// nothing and says so; bad strokes are refused with a reason.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"

namespace {

using nlohmann::ordered_json;

// Steps 0 and 48 fall on the same spot, so the 49 points close the circle. With the defaults, step
// 12 is a quarter turn and gives (540, 1160).
ordered_json CircleStroke(double cx = 540, double cy = 900, double r = 260) {
    ordered_json pts = ordered_json::array();
    for (int i = 0; i <= 48; ++i) {
        const double a = 2 * M_PI * i / 48;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// A five-pointed star in one stroke. The sixth corner repeats the first, so that side `s` can run
// from corner `s` to `s + 1` for all five sides.
ordered_json Star(double cx = 540, double cy = 900, double r = 300) {
    const double corners[6][2] = {{0, 1}, {0.588, -0.809}, {-0.951, 0.309}, {0.951, 0.309}, {-0.588, -0.809}, {0, 1}};
    ordered_json pts = ordered_json::array();
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < 15; ++k) {
            // `t` stops at 14/15, so a corner is added once, as the start of the next side, and
            // the 75 points end just short of closing. For side 0 and `k` = 5, `t` is 1/3 and the
            // point is about (598.8, 1019.1).
            const double t = k / 15.0;
            pts.push_back({cx + r * (corners[s][0] + (corners[s + 1][0] - corners[s][0]) * t),
                           cy + r * (corners[s][1] + (corners[s + 1][1] - corners[s][1]) * t)});
        }
    return pts;
}

// `dump` without an indent writes no line breaks and escapes those inside strings, so one command
// is exactly one line of input.
std::string CommandLine(const ordered_json& command) { return command.dump() + "\n"; }

// Boots, presses Play and waits for the running level; then `commands`, one answer each.
std::vector<ordered_json> InBattle(const std::string& name, const std::vector<ordered_json>& commands) {
    // A folder of its own for each call, so no profile or learnt stroke passes from one test to
    // another.
    program_test::ScratchFolder scratch(name);
    std::string in;
    in += CommandLine({{"cmd", "stepuntil"}, {"gameType", "Main"}, {"screen", "MainUI"}});
    in += CommandLine({{"cmd", "click"}, {"path", "MainUI/**/Play"}});
    in += CommandLine({{"cmd", "stepuntil"}, {"gameType", "Gameing"}, {"battle", true}});
    for (const ordered_json& c : commands) in += CommandLine(c);
    // The drawing lessons would stop the level under these strokes.
    program_test::StartPastTheGuide(scratch.path() / "data");
    const program_test::Run r =
        program_test::RunProgram("--headless --console --data-dir '" + (scratch.path() / "data").string() + "'", in,
                                 scratch.path());
    std::vector<ordered_json> answers;
    for (size_t i = 3; i < r.lines.size(); ++i) answers.push_back(ordered_json::parse(r.lines[i]));
    // An `ASSERT_` macro cannot be used in a function that returns a value, so a wrong count is
    // only recorded here.
    EXPECT_EQ(answers.size(), commands.size()) << r.errors;
    // Fills up with nulls when the program stopped early, which keeps the callers' fixed indices
    // within the vector.
    answers.resize(commands.size());
    return answers;
}

// A braced list of pairs that each start with a string becomes a JSON object, here
// {"cmd":"state"}.
const ordered_json kStateCommand = {{"cmd", "state"}};
const ordered_json kNotice = {{"cmd", "find"}, {"path", "ToastUI/**/Icon"}};

// The answers are read by position: states at 0, 2, 4, 6 and 9, the circle at 1, the stars at 3
// and 5, the notice at 7 and the step at 8. A command put in between shifts every index after it.
TEST(SpellDrawingTest, ShapesArePaidFromThePoolAndAShortPoolCostsNothing) {
    const auto a = InBattle("sw-spell-pay", {kStateCommand,
                                             {{"cmd", "draw"}, {"points", CircleStroke()}},
                                             kStateCommand,
                                             {{"cmd", "draw"}, {"points", Star()}},
                                             kStateCommand,
                                             {{"cmd", "draw"}, {"points", Star()}},
                                             kStateCommand,
                                             kNotice,
                                             {{"cmd", "step"}, {"seconds", 2}},
                                             kStateCommand});
    const ordered_json full = a[0]["battle"]["hero"];
    ASSERT_TRUE(full["mana"].is_number()) << full;
    // The two keys differ only in case: `mana` is what the pool holds now, `Mana` what it holds
    // when full. The battle starts with them equal.
    EXPECT_FLOAT_EQ(full["mana"].get<float>(), full["Mana"].get<float>());

    ASSERT_TRUE(a[1]["ok"]) << a[1];
    EXPECT_EQ(a[1]["pattern"]["id"], "circle");
    EXPECT_EQ(a[1]["pattern"]["mEffectType"], "mana01");
    // The cost is taken from the answer, so a change of price in the game's data does not break
    // the check.
    const float cost = a[1]["pattern"]["mManaCoast"].get<float>();
    EXPECT_NEAR(a[2]["battle"]["hero"]["mana"].get<float>(), full["Mana"].get<float>() - cost, 0.5);
    EXPECT_TRUE(a[2]["battle"]["damage"].contains("spell"));

    EXPECT_EQ(a[3]["pattern"]["id"], "star") << a[3];
    const float left = a[4]["battle"]["hero"]["mana"].get<float>();
    // The second star has to meet a pool that cannot pay for it. If the first two spells left 50
    // or more, the checks below would no longer test that, so the test stops here.
    ASSERT_LT(left, 50.0f);
    EXPECT_EQ(a[5]["pattern"]["id"], "star");  // recognised, but the pool cannot pay
    EXPECT_NEAR(a[6]["battle"]["hero"]["mana"].get<float>(), left, 0.1);
    // The short pool has its own picture. A stroke that is no spell shows img_lan1, as the next
    // test checks.
    EXPECT_EQ(a[7]["sprite"], "img_lan2") << a[7];
    // The pool grows again while the level runs.
    EXPECT_GT(a[9]["battle"]["hero"]["mana"].get<float>(), left);
}

// The first stroke is a nearly level line, well formed but no spell. The other three are
// malformed: text in place of a list, a point with one coordinate, and no points at all.
TEST(SpellDrawingTest, AShapeThatIsNoSpellShowsItsNoticeAndBadStrokesAreRefused) {
    const auto a = InBattle("sw-spell-none", {{{"cmd", "draw"}, {"points", {{100, 400}, {950, 430}}}},
                                              kNotice,
                                              kStateCommand,
                                              {{"cmd", "draw"}, {"points", "circle"}},
                                              {{"cmd", "draw"}, {"points", {{1, 2}, {3}}}},
                                              {{"cmd", "draw"}, {"points", ordered_json::array()}}});
    EXPECT_TRUE(a[0]["ok"]) << a[0];
    // A stroke that matches nothing is still a valid command: `ok` stays true and only the pattern
    // is null.
    EXPECT_TRUE(a[0]["pattern"].is_null()) << a[0];
    EXPECT_EQ(a[1]["sprite"], "img_lan1") << a[1];
    EXPECT_FLOAT_EQ(a[2]["battle"]["hero"]["mana"].get<float>(), a[2]["battle"]["hero"]["Mana"].get<float>());
    EXPECT_FALSE(a[3]["ok"]);
    EXPECT_NE(a[3]["error"].get<std::string>().find("points"), std::string::npos) << a[3];
    EXPECT_FALSE(a[4]["ok"]);
    // Points are counted from 0, so "point 1" is the second one, {3}, which lacks its y.
    EXPECT_NE(a[4]["error"].get<std::string>().find("point 1"), std::string::npos) << a[4];
    EXPECT_FALSE(a[5]["ok"]);
}

// Two commands go in, so two answers must come out. The stroke is one that casts in a battle,
// which leaves the missing battle as the reason for the refusal.
TEST(SpellDrawingTest, WithoutABattleThereIsNoDrawingArea) {
    program_test::ScratchFolder scratch("sw-spell-menu");
    const program_test::Run r = program_test::RunProgram(
        "--headless --console --data-dir '" + (scratch.path() / "data").string() + "'",
        CommandLine({{"cmd", "stepuntil"}, {"gameType", "Main"}, {"screen", "MainUI"}}) +
            CommandLine({{"cmd", "draw"}, {"points", CircleStroke()}}),
        scratch.path());
    ASSERT_EQ(r.lines.size(), 2u) << r.errors;
    const ordered_json a = ordered_json::parse(r.lines[1]);
    EXPECT_FALSE(a["ok"]);
    EXPECT_NE(a["error"].get<std::string>().find("drawing area"), std::string::npos) << a;
}

}  // namespace

namespace {
// Plays one battle on `data` with `strokes` drawn, then quits; the answers to the strokes.
std::vector<ordered_json> DrawInBattle(const std::filesystem::path& scratch, const std::vector<ordered_json>& strokes,
                                       std::string* errors = nullptr) {
    // The folder belongs to the caller, unlike in `InBattle`, so what one run stores is there for
    // the next.
    std::string in;
    in += CommandLine({{"cmd", "stepuntil"}, {"gameType", "Main"}, {"screen", "MainUI"}});
    in += CommandLine({{"cmd", "click"}, {"path", "MainUI/**/Play"}});
    in += CommandLine({{"cmd", "stepuntil"}, {"gameType", "Gameing"}, {"battle", true}});
    for (const ordered_json& points : strokes) in += CommandLine({{"cmd", "draw"}, {"points", points}});
    in += CommandLine({{"cmd", "quit"}});
    program_test::StartPastTheGuide(scratch / "data");
    const program_test::Run r =
        program_test::RunProgram("--headless --console --data-dir '" + (scratch / "data").string() + "'", in, scratch);
    if (errors) *errors = r.errors;
    std::vector<ordered_json> answers;
    for (size_t i = 3; i < 3 + strokes.size() && i < r.lines.size(); ++i) answers.push_back(ordered_json::parse(r.lines[i]));
    EXPECT_EQ(answers.size(), strokes.size()) << r.errors;
    return answers;
}

// The strokes are JSON kept as a string inside the JSON of the preferences, hence two parses. A
// missing file, a broken one or an absent key gives null, and a broken inner text gives a
// discarded value, so `is_object` on the result catches them all.
ordered_json StoredStrokes(const std::filesystem::path& scratch) {
    std::ifstream in(scratch / "data" / "Preferences.json");
    const ordered_json prefs = ordered_json::parse(in, nullptr, false);
    if (!prefs.is_object() || !prefs.contains("Key_SpellStrokes")) return nullptr;
    return ordered_json::parse(prefs["Key_SpellStrokes"].get<std::string>(), nullptr, false);
}
}  // namespace

TEST(SpellDrawingTest, TheHudLearnsThePlayersStrokesAndKeepsThemAcrossARestart) {
    program_test::ScratchFolder scratch("sw-spell-learn");
    const auto first = DrawInBattle(scratch.path(), {CircleStroke(), Star(), CircleStroke(500, 950, 240)});
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]["pattern"]["id"], "circle");
    EXPECT_EQ(first[1]["pattern"]["id"], "star");
    const ordered_json stored = StoredStrokes(scratch.path());
    ASSERT_TRUE(stored.is_object()) << "nothing learnt was kept";
    // The two circles; this star, its last side short, casts but was matched too loosely to teach.
    ASSERT_EQ(stored["strokes"].size(), 2u) << stored.dump().substr(0, 200);
    // The second circle was drawn after the star, so a learnt star would stand at this index.
    EXPECT_EQ(stored["strokes"][1]["spell"], "circle");

    // The next start reads them and goes on learning: a third joins the two.
    DrawInBattle(scratch.path(), {CircleStroke(560, 880, 280)});
    ASSERT_TRUE(StoredStrokes(scratch.path()).is_object());
    // A start that ignored the stored set would leave one stroke here, not 2 + 1 = 3.
    EXPECT_EQ(StoredStrokes(scratch.path())["strokes"].size(), 3u);

    // A stored set the game did not write is refused with a warning; the game's shapes still cast.
    {
        std::ifstream in(scratch.path() / "data" / "Preferences.json");
        ordered_json prefs = ordered_json::parse(in);
        // This is valid JSON, so it gets past the parser: it announces 64 points but holds two
        // numbers, one of them 1e300. The refusal has to come from checking the content.
        prefs["Key_SpellStrokes"] = R"({"points":64,"strokes":[{"spell":"circle","points":[1e300,1]}]})";
        // The parse above has already read the whole file, so it can be truncated and written anew
        // while `in` is still open.
        std::ofstream(scratch.path() / "data" / "Preferences.json") << prefs.dump();
    }
    std::string errors;
    const auto after = DrawInBattle(scratch.path(), {CircleStroke()}, &errors);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["pattern"]["id"], "circle");
    EXPECT_NE(errors.find("Key_SpellStrokes"), std::string::npos) << errors;
    EXPECT_NE(errors.find("refused"), std::string::npos) << errors;
}
