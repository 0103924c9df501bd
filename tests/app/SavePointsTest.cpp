// What the real program writes and refuses around its data folder: a purchase, a chest and a
// won level are on disk without a focus loss (a game killed right after keeps them), one game
// holds its data folder while the reading tools still read it, and a save or a content folder
// the program cannot play is refused instead of being played as something else.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/ConsoleScript.h"
#include "tests/app/LiveProgram.h"
#include "tests/app/ProgramRunner.h"
#include "tests/support/TextFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using program_test::LiveProgram;
using Clock = LiveProgram::Clock;

constexpr auto kWait = std::chrono::seconds(60);

std::string Line(const ordered_json& command) { return command.dump() + "\n"; }

class SavePointsTest : public testing::Test {
protected:
    fs::path DataDir() const { return scratch.path() / "data"; }
    std::string Console() const { return "--headless --console --data-dir '" + DataDir().string() + "'"; }
    ordered_json Saved() const {
        return ordered_json::parse(test_support::ReadFile(DataDir() / "UserData"), nullptr, false);
    }
    program_test::ScratchFolder scratch{"sw-save-points"};
};

// Each step's answer comes after the frame (or the press) that changed the profile; the save
// file is read while the game still runs, then the game is killed, as a crash would end it.
TEST_F(SavePointsTest, PurchasesChestsAndWonLevelsAreOnDiskWithoutAFocusLoss) {
    console_script::PrepareProfile(scratch.path(), [](nlohmann::json& p) {
        console_script::PastTheGuide(p);
        p["isFirstGetBox"] = true;
    });
    const int64_t before = Saved()["money"].get<int64_t>();
    LiveProgram game(Console() + " --seed 4", scratch.path() / "stderr.txt");
    ASSERT_TRUE(game.started());
    size_t sent = 0;
    auto ask = [&](const ordered_json& command) {
        game.Send(Line(command));
        return sent++;
    };
    auto answer = [&](size_t i) {
        EXPECT_GT(game.ReadLines(i + 1, Clock::now() + kWait), i) << game.partial();
        return i < game.lines().size() ? ordered_json::parse(game.lines()[i], nullptr, false) : ordered_json();
    };

    ask({{"cmd", "stepuntil"}, {"screen", "MainUI"}, {"gameType", "Main"}});
    ask({{"cmd", "step"}, {"seconds", 1}});
    // Two levels won: the second is the first the scene's record counts.
    ask({{"cmd", "click"}, {"path", "MainUI/**/PlayView/**/Play"}});
    for (int level = 0; level < 2; ++level) {
        ask({{"cmd", "stepuntil"}, {"screen", "ChooseUI"}, {"seconds", 300}});
        ask({{"cmd", "click"}, {"path", "ChooseUI/**/First/**/Btn"}});
        ask({{"cmd", "step"}, {"seconds", 0.5}});
    }
    const size_t won = ask({{"cmd", "state"}});
    const ordered_json wonState = answer(won);
    ASSERT_EQ(wonState["profile"]["mthemeInfo"][0]["leveleId"], 2) << wonState.dump();
    EXPECT_EQ(Saved()["mthemeInfo"], wonState["profile"]["mthemeInfo"]) << "the won level is on disk";

    // The run left from the pause screen: its purse is banked, and on disk.
    ask({{"cmd", "stepuntil"}, {"gameType", "Gameing"}, {"battle", true}});
    ask({{"cmd", "step"}, {"seconds", 1}});
    ask({{"cmd", "click"}, {"path", "GamingUI/**/PauseBtn"}});
    ask({{"cmd", "step"}, {"seconds", 0.3}});
    ask({{"cmd", "click"}, {"path", "GamePause/**/Back"}});
    ask({{"cmd", "stepuntil"}, {"screen", "MainUI"}, {"gameType", "Main"}});
    const size_t back = ask({{"cmd", "state"}});
    const ordered_json banked = answer(back)["profile"];
    ASSERT_GT(banked["money"].get<int64_t>(), before) << "the run's coins";
    EXPECT_EQ(Saved()["money"], banked["money"]) << "the end of the run is on disk";

    // A stat bought on the upgrade page.
    ask({{"cmd", "click"}, {"path", "MainUI/**/BottomView/UpgradeTab"}});
    ask({{"cmd", "step"}, {"seconds", 1}});
    const size_t bought = ask({{"cmd", "click"}, {"path", "MainUI/**/UpgradeView/**/ATK/**/Upgrade"}});
    const size_t afterBuy = ask({{"cmd", "state"}});
    ASSERT_EQ(answer(bought)["ok"], true) << game.lines()[bought];
    const ordered_json boughtState = answer(afterBuy)["profile"];
    ASSERT_LT(boughtState["money"].get<int64_t>(), banked["money"].get<int64_t>()) << "the upgrade was paid";
    EXPECT_EQ(Saved()["money"], boughtState["money"]) << "the purchase is on disk";
    EXPECT_EQ(Saved()["mBaseModel"], boughtState["mBaseModel"]) << "and what it bought with it";

    // The free chest of the store: its card is the player's as soon as it is rolled.
    ask({{"cmd", "panel"}, {"name", "MainStore"}});
    ask({{"cmd", "step"}, {"frames", 3}});
    ask({{"cmd", "click"}, {"path", "MainPanels/**/Box1/ItemBtn"}});
    ask({{"cmd", "step"}, {"seconds", 0.5}});
    ask({{"cmd", "click"}, {"path", "BoxNoticeUI/**/FreeBtn"}});
    ask({{"cmd", "step"}, {"seconds", 0.5}});
    const size_t opened = ask({{"cmd", "state"}});
    const ordered_json chest = answer(opened)["profile"];
    ASSERT_EQ(chest["mHeroInfo"][0]["count"], 1) << "the chest's card";
    EXPECT_EQ(Saved()["mHeroInfo"], chest["mHeroInfo"]) << "the chest's card is on disk";
    EXPECT_EQ(Saved()["isFirstGetBox"], false);
    game.Kill();
    EXPECT_EQ(game.Wait(), 128 + SIGKILL);
}

TEST_F(SavePointsTest, ASecondGameOnTheSameDataFolderNamesTheFirstAndStops) {
    // An earlier session left analytics to report.
    ASSERT_EQ(program_test::RunProgram(Console(), Line({{"cmd", "step"}, {"seconds", 1}}) + Line({{"cmd", "quit"}}),
                                       scratch.path())
                  .status,
              0);
    LiveProgram first(Console(), scratch.path() / "first.txt");
    ASSERT_TRUE(first.started());
    first.Send(Line({{"cmd", "step"}, {"seconds", 1}}));
    ASSERT_EQ(first.ReadLines(1, Clock::now() + kWait), 1u);
    const std::string holder = "(process " + std::to_string(first.pid()) + ")";

    // Headless and in a window alike; with no display the window never gets its turn.
    for (const std::string args : {"--headless --demo 1", "--demo 1 --window 540x960", "--headless --autoplay --runs 1"}) {
        SCOPED_TRACE(args);
        const program_test::Run second =
            program_test::RunProgram(args + " --data-dir '" + DataDir().string() + "'", "", scratch.path());
        EXPECT_EQ(second.status, 1);
        EXPECT_NE(second.errors.find("the data folder " + DataDir().string() + " is in use by another game " + holder),
                  std::string::npos)
            << second.errors;
    }
    // The tools that only read do not need the folder to themselves.
    const program_test::Run report =
        program_test::RunProgram("--analytics-report --json --data-dir '" + DataDir().string() + "'", "", scratch.path());
    EXPECT_EQ(report.status, 0) << report.errors;
    EXPECT_EQ(program_test::RunProgram("--validate-content", "", scratch.path()).status, 0);

    // A killed holder leaves its lock file behind, but not its lock.
    first.Kill();
    EXPECT_EQ(first.Wait(), 128 + SIGKILL);
    const program_test::Run after =
        program_test::RunProgram(Console(), Line({{"cmd", "step"}, {"frames", 2}}) + Line({{"cmd", "quit"}}), scratch.path());
    EXPECT_EQ(after.status, 0) << after.errors;
}

TEST_F(SavePointsTest, ASaveOrAContentFolderThatCannotBePlayedIsRefused) {
    const fs::path corrupt = scratch.path() / "corrupt.save";
    std::ofstream(corrupt) << "{\"money\": 12";
    const fs::path folder = scratch.path() / "a-folder.save";
    fs::create_directories(folder);
    const fs::path empty = scratch.path() / "empty.save";
    std::ofstream(empty) << "";
    const struct {
        std::string args;
        int status;
        std::string message;
    } cases[] = {
        {"--headless --autoplay --profile '" + corrupt.string() + "'", 1,
         "cannot use profile '" + corrupt.string() + "': it is not a save file (it is not JSON"},
        {"--headless --autoplay --profile '" + empty.string() + "'", 1,
         "cannot use profile '" + empty.string() + "': it is not a save file"},
        {"--headless --autoplay --profile '" + folder.string() + "'", 1,
         "cannot use profile '" + folder.string() + "': not a readable file (it is not a regular file)"},
        {"--headless --demo 2 --content-dir /etc", 1,
         "the content folder '/etc' lacks the game's tables: 16 missing (Assets/UIKit/Res/JsonText/Cards.txt"},
        {"--headless --autoplay --content-dir /etc", 1, "the content folder '/etc' lacks the game's tables"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const program_test::Run run =
            program_test::RunProgram(c.args + " --data-dir '" + DataDir().string() + "'", "", scratch.path());
        EXPECT_EQ(run.status, c.status) << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        for (const std::string& line : run.lines) EXPECT_TRUE(line.empty()) << "nothing was played: " << line;
        EXPECT_FALSE(fs::exists(DataDir() / "UserData")) << "no fresh profile was made in its place";
    }
}

// A hand-edited level record is kept within its scene once the boot knows the scene's levels,
// and the game says what it changed.
TEST_F(SavePointsTest, AHandEditedLevelRecordLoadsWithinItsScene) {
    fs::create_directories(DataDir());
    std::ofstream(DataDir() / "UserData") << R"({"isFirstLoad": 1, "mthemeInfo": [{"mThemeId": 0, "leveleId": -5, "maxLevelId": 99999}]})";
    const nlohmann::json scenes = console_script::ContentTable("Sceneinfo");
    const int levels = scenes[0]["End"].get<int>() - scenes[0]["Star"].get<int>() + 1;
    const program_test::Run run = program_test::RunProgram(
        Console(), Line({{"cmd", "stepuntil"}, {"screen", "MainUI"}, {"gameType", "Main"}}) + Line({{"cmd", "state"}}) +
                       Line({{"cmd", "quit"}}),
        scratch.path());
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_GE(run.lines.size(), 2u) << run.errors;
    const ordered_json theme = ordered_json::parse(run.lines[1])["profile"]["mthemeInfo"][0];
    EXPECT_EQ(theme["leveleId"], 1);
    EXPECT_EQ(theme["maxLevelId"], levels);
    EXPECT_NE(run.errors.find("mthemeInfo[0].leveleId is -5, below the first level; set to 1"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("mthemeInfo[0].maxLevelId is 99999, beyond the " + std::to_string(levels) +
                              " levels of scene 1; set to " + std::to_string(levels)),
              std::string::npos)
        << run.errors;
}

}  // namespace
