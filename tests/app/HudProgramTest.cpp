// The HUD through the real program: the tower's health text after hits, the mana text after a
// spell, the kill bar and the purse after a won level, and the spell book pausing the game.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"

namespace {

using nlohmann::ordered_json;

// A closed ring of 49 points, radius 260 around (540, 900): i = 0 and i = 48 both land on (800,
// 900), so the stroke ends where it began.
ordered_json HudCircle() {
    ordered_json pts = ordered_json::array();
    for (int i = 0; i <= 48; ++i)
        pts.push_back({540 + 260 * std::cos(2 * M_PI * i / 48), 900 + 260 * std::sin(2 * M_PI * i / 48)});
    return pts;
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

}  // namespace
