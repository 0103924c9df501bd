// The pause screen through the real program: it stops game time, shows each card taken this
// run in pick order (a card whose picture changes shows the count of its earlier takes), flips
// the sound, music and vibration switches, and resumes the run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"

namespace {

using nlohmann::ordered_json;

// Sends one scripted session to the program and checks its answers afterwards. The program gives
// one output line for each command, so a command's place in the list is the index of its answer,
// and the numbers noted beside the list are the ones the checks use. A command added or removed in
// the middle shifts the later indexes, and the checks must move with it.
TEST(PauseScreenTest, ShowsThePicksStopsTimeAndFlipsTheSwitches) {
    program_test::ScratchFolder scratch("sw-pause");
    const std::vector<ordered_json> commands = {
        {{"cmd", "stepuntil"}, {"gameType", "Main"}, {"screen", "MainUI"}},
        {{"cmd", "click"}, {"path", "MainUI/**/Play"}},
        {{"cmd", "stepuntil"}, {"gameType", "Gameing"}, {"battle", true}},
        {{"cmd", "card"}, {"id", 40}},  // Ricochet: its picture counts its takes
        {{"cmd", "card"}, {"id", 1}},
        {{"cmd", "card"}, {"id", 40}},
        {{"cmd", "card"}, {"id", 40}},
        {{"cmd", "step"}, {"seconds", 3}},  // the loading screen has gone and the level runs
        {{"cmd", "click"}, {"path", "GamingUI/**/PauseBtn"}},
        {{"cmd", "step"}, {"frames", 5}},                                   // 9
        {{"cmd", "state"}},                                                 // 10
        {{"cmd", "step"}, {"seconds", 2}},
        {{"cmd", "state"}},                                                 // 12
        {{"cmd", "find"}, {"path", "GamePause/**/Item0/Icon"}},             // 13
        {{"cmd", "find"}, {"path", "GamePause/**/Item1/Icon"}},
        {{"cmd", "find"}, {"path", "GamePause/**/Item2/Icon"}},
        {{"cmd", "find"}, {"path", "GamePause/**/Item3/Icon"}},             // 16
        {{"cmd", "find"}, {"path", "GamePause/**/Item4"}},                  // 17: never made
        {{"cmd", "find"}, {"path", "GamePause/**/SoundBtn"}},               // 18
        {{"cmd", "click"}, {"path", "GamePause/**/SoundBtn"}},
        {{"cmd", "click"}, {"path", "GamePause/**/ShakeBtn"}},
        {{"cmd", "find"}, {"path", "GamePause/**/SoundBtn"}},               // 21
        {{"cmd", "find"}, {"path", "GamePause/**/MusicBtn"}},
        {{"cmd", "find"}, {"path", "GamePause/**/ShakeBtn"}},               // 23
        {{"cmd", "click"}, {"path", "GamePause/**/Resume"}},
        {{"cmd", "step"}, {"frames", 2}},
        {{"cmd", "state"}},                                                 // 26
    };
    std::string in;
    for (const ordered_json& c : commands) in += c.dump() + "\n";
    // Has to come before the run, as it puts a save with the tutorial done into the data folder
    // that the command line names.
    program_test::StartPastTheGuide(scratch.path() / "data");
    const program_test::Run r = program_test::RunProgram(
        "--headless --console --data-dir '" + (scratch.path() / "data").string() + "'", in, scratch.path());
    // Stops the test here if a line is missing or extra, since the checks below index r.lines
    // directly and would read the wrong answer.
    ASSERT_EQ(r.lines.size(), commands.size()) << r.errors;
    auto a = [&](size_t i) { return ordered_json::parse(r.lines[i]); };
    for (size_t i = 0; i < commands.size(); ++i)
        if (i != 17) ASSERT_TRUE(a(i)["ok"]) << i << ": " << r.lines[i];

    EXPECT_EQ(a(10)["screens"].back(), "GamePause");
    EXPECT_TRUE(a(10)["paused"]);
    EXPECT_EQ(a(10)["time"]["scale"], 0.0);
    // Two seconds were stepped between these two answers, so equal game times show that stepping
    // does not move the game while it is paused.
    EXPECT_DOUBLE_EQ(a(12)["time"]["game"].get<double>(), a(10)["time"]["game"].get<double>());

    // The cards were taken in the order 40, 1, 40, 40. Items 0, 2 and 3 are therefore card 40
    // after 0, 1 and 2 earlier takes, which is the digit in the sprite name, while card 1 at Item1
    // has no digit.
    EXPECT_EQ(a(13)["sprite"], "Ricochet0");
    EXPECT_EQ(a(14)["sprite"], "Sharp Arrows");
    EXPECT_EQ(a(15)["sprite"], "Ricochet1");
    EXPECT_EQ(a(16)["sprite"], "Ricochet2");
    // Four picks fill Item0 to Item3, so this find has to fail; the loop above skips index 17 for
    // that reason.
    EXPECT_FALSE(a(17)["ok"]) << r.lines[17];

    EXPECT_EQ(a(18)["sprite"], "Setting_button_on");
    EXPECT_EQ(a(21)["sprite"], "Setting_button_off");
    // Only the sound and vibration buttons were clicked, so music still being on shows that a
    // click flips its own switch alone.
    EXPECT_EQ(a(22)["sprite"], "Setting_button_on");
    EXPECT_EQ(a(23)["sprite"], "Setting_button_off");

    EXPECT_FALSE(a(26)["paused"]);
    EXPECT_GT(a(26)["time"]["scale"].get<double>(), 0.0);
}

}  // namespace
