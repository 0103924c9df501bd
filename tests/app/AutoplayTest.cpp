// The built-in player through the real program: every policy plays whole runs and prints one
// sound line per run, a seed makes the lines repeat, a given profile is copied and never
// changed, and options that make no sense stop the program with a message naming them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ConsoleScript.h"
#include "tests/app/ProgramRunner.h"
#include "tests/support/TextFiles.h"

namespace {
using test_support::ReadFile;

namespace fs = std::filesystem;
using program_test::RunProgram;
using program_test::ScratchFolder;

// Blank lines are dropped, so the result at index i belongs to run i + 1. A line that is not JSON
// makes the parse throw, which fails the calling test rather than passing unnoticed.
std::vector<nlohmann::json> Lines(const program_test::Run& run) {
    std::vector<nlohmann::json> lines;
    for (const std::string& line : run.lines)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Each policy plays two runs in one process, so the second starts from what the first earned. The
// checks hold for whatever number of levels was won, since the outcome depends on the policy and
// the game's content.
TEST(AutoplayTest, EveryPolicyPlaysWholeRunsAndSaysWhatTheyCameTo) {
    for (const std::string policy : {"first", "greedy", "random"}) {
        SCOPED_TRACE(policy);
        ScratchFolder scratch("sw-autoplay-" + policy);
        const auto run = RunProgram("--headless --autoplay --runs 2 --seed 5 --policy " + policy, "", scratch.path());
        ASSERT_EQ(run.status, 0) << run.errors;
        const auto lines = Lines(run);
        // Has to stop the test on a mismatch, because lines[1] is read further down.
        ASSERT_EQ(lines.size(), 2u);
        for (size_t i = 0; i < lines.size(); ++i) {
            const nlohmann::json& line = lines[i];
            SCOPED_TRACE(line.dump());
            EXPECT_EQ(line["run"], i + 1);
            EXPECT_EQ(line["policy"], policy);
            EXPECT_EQ(line["seed"], 5);
            EXPECT_GE(line["scene"].get<int>(), 1);
            // The number the following checks hang on. With 3 levels won and the run then lost,
            // level_lost is 4, levels has 3 entries and cards has 2 or 3.
            const int won = line["levels_won"];
            // A run ends in a victory or at the level it lost, the one after the last won.
            if (line["victory"].get<bool>())
                EXPECT_TRUE(line["level_lost"].is_null());
            else
                EXPECT_EQ(line["level_lost"], won + 1);
            EXPECT_EQ(line["levels"].size(), static_cast<size_t>(won));
            // A card after every won level but the scene's last.
            EXPECT_GE(line["cards"].size() + 1, static_cast<size_t>(won));
            // Together with the check above this leaves two possible counts, won - 1 and won. The
            // 1 is added to the card count rather than taken from won, so a run with no win
            // compares 1 >= 0 instead of wrapping an unsigned zero; its cards must then be empty.
            EXPECT_LE(line["cards"].size(), static_cast<size_t>(won));
            EXPECT_GT(line["kills"].get<int>(), 0);
            EXPECT_GT(line["damage"]["shot"].get<double>(), 0);
            EXPECT_GT(line["seconds_played"].get<double>(), 0);
            EXPECT_GT(line["game_seconds"].get<double>(), line["seconds_played"].get<double>()) << "the game runs faster";
            // A first policy that won its first scene meets the next one unprepared.
            if (won > 0) EXPECT_GT(line["coins"].get<int>(), 0) << "levels pay coins into the profile";
            EXPECT_GE(line["revives"].get<int>(), 0);
            if (policy == "first") {
                EXPECT_EQ(line["spells_cast"], 0) << "the first policy never draws";
                EXPECT_EQ(line["coins_spent_before"], 0) << "the first policy never spends";
            }
        }
        // Only the second run is asked about spending: the first begins without earlier earnings,
        // and the second can spend what that one brought in. This also shows that the profile
        // carries over between the runs of one process.
        if (policy == "greedy") {
            EXPECT_GT(lines[1]["coins_spent_before"].get<int>(), 0) << "the first run's coins bought upgrades";
            // Every level refills the pool, and greedy draws whenever it pays for a spell.
            for (const nlohmann::json& line : lines) {
                EXPECT_GT(line["spells_cast"].get<int>(), 0) << line.dump();
                EXPECT_GE(line["spells_cast"].get<int>(), line["levels_won"].get<int>()) << line.dump();
                // The line is const, so indexing a missing "spell" key would be undefined; value()
                // turns a missing key into 0, which then fails the comparison with its message.
                EXPECT_GT(line["damage"].value("spell", 0.0), 0) << "the spells hit" << line.dump();
            }
        }
        // Progress is reported on the error stream, which leaves standard output to the JSON lines
        // that Lines() parses.
        EXPECT_NE(run.errors.find("autoplay: run 2/2"), std::string::npos) << run.errors;
    }
}

// The two runs of a pair differ only in their folder, so any difference in the output comes from
// something the seed does not govern.
TEST(AutoplayTest, ASeedPlaysTheSameRunsAgain) {
    ScratchFolder scratch("sw-autoplay-seed");
    for (const std::string policy : {"greedy", "random"}) {
        SCOPED_TRACE(policy);
        const std::string args = "--headless --autoplay --runs 2 --seed 11 --policy " + policy;
        // Separate folders keep the second program from starting with files that the first left
        // behind.
        const auto a = RunProgram(args, "", scratch.path() / "a");
        const auto b = RunProgram(args, "", scratch.path() / "b");
        ASSERT_EQ(a.status, 0) << a.errors;
        ASSERT_EQ(b.status, 0) << b.errors;
        // The raw text is compared, so the played seconds, damage and coins must repeat along with
        // the outcome.
        EXPECT_EQ(a.lines, b.lines);
    }
}

// One run makes a real save, a copy of it is handed over as the profile, and the bytes of that
// copy are compared before and after. The folder that made it still holds its own save, which the
// last part needs.
TEST(AutoplayTest, AGivenProfileIsPlayedFromACopyAndLeftAsItWas) {
    ScratchFolder scratch("sw-autoplay-profile");
    const fs::path made = scratch.path() / "made";
    // A profile with coins in it: what one run earned.
    ASSERT_EQ(RunProgram("--headless --autoplay --runs 1 --seed 2 --data-dir '" + made.string() + "'", "", scratch.path()).status, 0);
    const fs::path save = scratch.path() / "given.save";
    fs::copy_file(made / "UserData", save);
    const std::string before = ReadFile(save);
    // Guards the comparison below: two empty reads would be equal and prove nothing.
    ASSERT_FALSE(before.empty());

    const auto run = RunProgram("--headless --autoplay --runs 2 --seed 2 --policy greedy --profile '" + save.string() + "'", "",
                                scratch.path());
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto lines = Lines(run);
    ASSERT_EQ(lines.size(), 2u);
    // Looks at the first run, not the second: before it nothing has been earned in this process,
    // so the coins spent can only have come from the given profile.
    EXPECT_GT(lines[0]["coins_spent_before"].get<int>(), 0) << "the given profile's coins were there to spend";
    EXPECT_EQ(ReadFile(save), before) << "the given save is never written";

    // Over a save already in the data folder, the profile would destroy it.
    const auto over = RunProgram("--headless --autoplay --runs 1 --profile '" + save.string() + "' --data-dir '" + made.string() + "'",
                                 "", scratch.path());
    // The same status as for options that make no sense; the run is refused instead of replacing
    // the save in that folder.
    EXPECT_EQ(over.status, 2);
    EXPECT_NE(over.errors.find("already holds a save"), std::string::npos) << over.errors;
}

TEST(AutoplayTest, ASaveMidwayThroughTheTutorialIsSpentOnBeforeItsFirstRun) {
    ScratchFolder scratch("sw-autoplay-midway");
    // Two runs into the tutorial: the upgrade lessons are behind, the menu's tour (store, chest,
    // heroes) is still to come and starts from the upgrade tab, so the tab's press ends on the
    // hero page instead of the upgrade page.
    const fs::path save = scratch.path() / "midway.save";
    nlohmann::json profile = {{"isFirstLoad", 1}, {"mMaxThemeId", 3}, {"mCurrentIdx", 1}, {"money", 1195}};
    for (int step = 0; step <= 6; ++step) profile["mGuideStep"][std::to_string(step)] = 1;
    // Scenes 1 and 2 cleared: the store (and with it the tour) opens.
    for (int scene = 0; scene < 5; ++scene) {
        const int reached = scene < 2 ? 20 : 1;
        profile["mthemeInfo"].push_back({{"mThemeId", scene}, {"leveleId", reached}, {"maxLevelId", reached}});
    }
    std::ofstream(save) << profile.dump();

    const auto run = RunProgram("--headless --autoplay --runs 1 --seed 2 --policy greedy --profile '" + save.string() + "'", "",
                                scratch.path());
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto lines = Lines(run);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GT(lines[0]["coins_spent_before"].get<int>(), 0) << lines[0].dump();
    EXPECT_GT(lines[0]["upgrades_bought_before"].get<int>(), 0);
}

// The same save serves all the cases, which works because a given profile is played from a copy.
TEST(AutoplayTest, AChosenSceneIsTurnedToOnTheMenuBeforeEveryRun) {
    ScratchFolder scratch("sw-autoplay-scene");
    // A player who went through the tutorial and unlocked the second scene: the menu opens on it.
    const fs::path save = scratch.path() / "two.save";
    // The current index counts from zero while the scene numbers count from one: index 1 is scene
    // 2, which the case without --scene expects to be played.
    nlohmann::json profile = {{"isFirstLoad", 1}, {"mMaxThemeId", 2}, {"mCurrentIdx", 1}};
    console_script::PastTheGuide(profile);
    // The stream is a temporary, closed at the end of this statement, so the save is completely
    // written before the program is started.
    std::ofstream(save) << profile.dump();
    const struct {
        const char* scene;
        int played;
    } cases[] = {{"", 2}, {"--scene 1", 1}, {"--scene 2", 2}, {"--scene 5", 2} /* locked: the newest unlocked */};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const auto run = RunProgram("--headless --autoplay --runs 2 --seed 3 " + std::string(c.scene) + " --profile '" +
                                        save.string() + "'",
                                    "", scratch.path());
        ASSERT_EQ(run.status, 0) << run.errors;
        const auto lines = Lines(run);
        ASSERT_EQ(lines.size(), 2u);
        // Both runs are checked, so a choice that was applied only before the first one would show
        // up here.
        for (const nlohmann::json& line : lines) EXPECT_EQ(line["scene"], c.played) << line.dump();
    }
}

// The table covers values out of range, values that are not numbers, missing values, options that
// need --autoplay or clash with it, and a profile that does not exist.
TEST(AutoplayTest, OptionsThatMakeNoSenseStopWithAMessage) {
    ScratchFolder scratch("sw-autoplay-options");
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--headless --autoplay --policy best", "--policy takes first, greedy or random, not 'best'"},
        {"--headless --autoplay --runs 0", "--runs takes a whole number from 1 to 100000, not '0'"},
        {"--headless --autoplay --runs many", "--runs takes a whole number"},
        {"--headless --autoplay --runs", "option --runs needs a number of runs"},
        {"--headless --runs 3", "go with --autoplay"},
        {"--headless --policy greedy", "go with --autoplay"},
        {"--headless --scene 1", "go with --autoplay"},
        {"--headless --autoplay --scene 0", "--scene takes a scene number from 1 to 99, not '0'"},
        {"--headless --autoplay --scene", "option --scene needs a scene number"},
        {"--headless --autoplay --demo 5", "does not go with --demo"},
        {"--headless --autoplay --profile /no/such/save", "cannot use profile '/no/such/save'"},
    };
    // Messages are matched as fragments, so a row can give just the part that names the option, as
    // "go with --autoplay" does for three different options.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto run = RunProgram(c.args, "", scratch.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // Whoever reads the result lines must not find an error text among them, so the message
        // may appear on the error stream only.
        for (const std::string& line : run.lines) EXPECT_TRUE(line.empty()) << "nothing on standard output: " << line;
    }
}

}  // namespace
