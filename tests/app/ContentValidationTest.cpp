// The content check as the build runs it: the shipped content must pass, and broken content
// must fail with one line per problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/ProgramRunner.h"

namespace {

using program_test::RunProgram;

// A copy of the shipped content with one table cell changed.
std::filesystem::path ContentWithCell(const std::filesystem::path& scratch, const std::string& table, size_t row,
                                      const std::string& column, const nlohmann::ordered_json& value) {
    // The copy sits at a fixed place under `scratch`, so a second call with the same scratch
    // folder replaces what the first one returned.
    const std::filesystem::path copy = scratch / "content";
    // Clearing comes first because the recursive copy has no overwrite option and reports an error
    // on a file that already exists. It also drops the cell changed by an earlier call, so each
    // copy differs from the shipped content in one cell.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(SPIREWARDEN_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = copy / "UIKit/Res/JsonText" / (table + ".txt");
    // Parsing throws on a missing or malformed table, which fails the test here. The ordered type
    // keeps the columns in their file order when the table is written back.
    nlohmann::ordered_json rows = nlohmann::ordered_json::parse(std::ifstream(file));
    // A row past the end throws, but a column the row does not have is added without complaint, so
    // a misspelt column name shows up only in the check's answer.
    rows.at(row)[column] = value;
    // The stream is a temporary that closes at the end of this statement, so the table is fully on
    // disk before a program is started on it.
    std::ofstream(file, std::ios::trunc) << rows.dump(1);
    return copy;
}

TEST(ContentValidationTest, ShippedContentPasses) {
    program_test::ScratchFolder scratch("sw-validate");
    const program_test::Run r = RunProgram("--validate-content", "", scratch.path());
    EXPECT_EQ(r.status, 0) << r.errors;
    // The status check above does not stop the test, so every reported problem becomes a failure
    // of its own before the line count below ends it.
    if (r.status != 0)
        for (const std::string& line : r.lines) ADD_FAILURE() << line;
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NE(r.lines[0].find("is sound"), std::string::npos) << r.lines[0];
}

TEST(ContentValidationTest, BrokenContentFailsWithOneLinePerProblem) {
    program_test::ScratchFolder scratch("sw-validate-broken");
    const std::filesystem::path broken = std::filesystem::path(SPIREWARDEN_TEST_FIXTURES) / "content-broken";
    const program_test::Run r = RunProgram("--validate-content --content-dir '" + broken.string() + "'", "", scratch.path());
    EXPECT_EQ(r.status, 1);
    // The whole list is compared, so the order of the problems counts as well as their text. Rows
    // are counted from 0 and levels from 1: row 2 of Level.txt is level 3.
    const std::vector<std::string> expected = {
        R"(GameConfigBean.asset, column "FirstLauncherMoney": expected a whole number, got "lots")",
        "Level.txt row 1, column Group: group 3 does not exist (MonsterGroup has 2 rows)",
        "Level.txt row 2, column Theme: scene 2 holds levels 2 to 2, not level 3",
        "Level.txt row 2, column BOSS_Id: monster 31 is not a boss (is_BOSS is false)",
        "Sceneinfo.txt row 1, column End: the last scene ends at level 2, so levels 3 to 3 belong to no scene",
        "Hero.txt row 1, column Skill_id: HeroSkill row 4 does not exist (HeroSkill has 3 rows)",
        "LevelReward.txt row 0, column box_free: shop row 3 does not exist (shop has 2 rows)",
        "Chest.txt row 0, column card_info: entry 0 draws 2 different cards of kind 1, but Cards has 1 of that kind",
        "Skill.txt row 1, column SkillKey: skill 9 does not exist in Skill.txt, so this card is never offered",
        // The battlefields the scenes name are not in this folder.
        "Assets/UIKit/Res/Scenes/Scene1.lvscene (Sceneinfo.txt row 0): the battlefield is missing or does not parse",
        "Assets/UIKit/Res/Scenes/Scene2.lvscene (Sceneinfo.txt row 1): the battlefield is missing or does not parse",
        // Nor are the menu's scene pictures, unlock infos and new-scene screen.
        R"(Sceneinfo.txt row 0, column Icon_scene: "" is no sprite of the atlas)",
        "Sceneinfo.txt row 0: the scene has no unlock info at Assets/UIKit/Res/ScriptableObjects/SceneUnlockInfo/Scene1.asset",
        R"(Sceneinfo.txt row 1, column Icon_scene: "" is no sprite of the atlas)",
        "Sceneinfo.txt row 1: the scene has no unlock info at Assets/UIKit/Res/ScriptableObjects/SceneUnlockInfo/Scene2.asset",
        "Assets/UIKit/Res/Lvobjs/UI/UnLockNewUI.lvobj: the new-scene screen is missing",
        // Its scenes name no music.
        R"(Sceneinfo.txt row 0, column Scene_Music: "" is no music kind, so the scene plays in silence)",
        R"(Sceneinfo.txt row 1, column Scene_Music: "" is no music kind, so the scene plays in silence)",
    };
    EXPECT_EQ(r.lines, expected);
    // The total in the error stream must agree with the 18 lines listed above, so adding a problem
    // to the fixture means changing both.
    EXPECT_NE(r.errors.find("18 problems"), std::string::npos) << r.errors;
}

TEST(ContentValidationTest, NumbersOutsideTheirColumnsRangeFailTheCheck) {
    struct Case {
        const char* table;
        size_t row;
        const char* column;
        nlohmann::ordered_json value;
        const char* line;
    };
    // The cases cover values below and above a closed range, below a lower bound alone, and
    // exactly on a bound that is itself excluded (a Duration of 0). The price is written as -10.0
    // because the message repeats the number as the table holds it, decimals included.
    const Case cases[] = {
        {"Level", 1, "Wave", -3, R"(Level.txt row 1, column "Wave": expected a value from 1 to 1000, got -3)"},
        {"Level", 1, "Wave", 2000000000, R"(Level.txt row 1, column "Wave": expected a value from 1 to 1000, got 2000000000)"},
        {"Chest", 0, "weight", -1, R"(Chest.txt row 0, column "weight": expected a value of at least 0, got -1)"},
        {"shop", 2, "price_dollar", -10.0, R"(shop.txt row 2, column "price_dollar": expected a value of at least 0, got -10.0)"},
        {"Level", 2, "Duration", 0, R"(Level.txt row 2, column "Duration": expected a value above 0 and at most 3600, got 0)"},
    };
    program_test::ScratchFolder scratch("sw-validate-ranges");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto content = ContentWithCell(scratch.path(), c.table, c.row, c.column, c.value);
        const program_test::Run r =
            RunProgram("--validate-content --content-dir '" + content.string() + "'", "", scratch.path());
        EXPECT_EQ(r.status, 1);
        // Comparing the full output also proves that the one bad cell causes no follow-on problems
        // in other tables.
        EXPECT_EQ(r.lines, std::vector<std::string>{c.line});
    }
}

TEST(ContentValidationTest, APlainRunOverABrokenTableLogsEachBrokenReference) {
    program_test::ScratchFolder scratch("sw-run-broken-reference");
    const auto content = ContentWithCell(scratch.path(), "Level", 0, "Group", 99);
    // Unlike the check, a normal launch goes on with the broken reference: it must step five
    // frames, quit with status 0 and name the bad cell in its error stream.
    const program_test::Run r = RunProgram("--headless --console --content-dir '" + content.string() + "' --data-dir '" +
                                               (scratch.path() / "data").string() + "'",
                                           "{\"cmd\":\"step\",\"frames\":5}\n{\"cmd\":\"quit\"}\n", scratch.path());
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.errors.find("Level.txt row 0, column Group: group 99 does not exist"),
              std::string::npos)
        << r.errors;
}

TEST(ContentValidationTest, AMissingContentFolderIsRefusedByName) {
    program_test::ScratchFolder scratch("sw-validate-missing");
    const program_test::Run r =
        RunProgram("--validate-content --content-dir '" + (scratch.path() / "nowhere").string() + "'", "", scratch.path());
    EXPECT_EQ(r.status, 1);
    // Status 1 alone could come from any content problem, so the message must also hold the
    // folder's name.
    EXPECT_NE(r.errors.find("nowhere"), std::string::npos) << r.errors;
}

}  // namespace
