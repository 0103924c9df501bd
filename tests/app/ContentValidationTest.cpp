// The content check as the build runs it: the shipped content must pass, and broken content
// must fail with one line per problem.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"

namespace {

using program_test::RunProgram;

TEST(ContentValidationTest, ShippedContentPasses) {
    program_test::ScratchFolder scratch("sw-validate");
    const program_test::Run r = RunProgram("--validate-content", "", scratch.path());
    EXPECT_EQ(r.status, 0) << r.errors;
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
    };
    EXPECT_EQ(r.lines, expected);
    EXPECT_NE(r.errors.find("9 problems"), std::string::npos) << r.errors;
}

TEST(ContentValidationTest, AMissingContentFolderIsRefusedByName) {
    program_test::ScratchFolder scratch("sw-validate-missing");
    const program_test::Run r =
        RunProgram("--validate-content --content-dir '" + (scratch.path() / "nowhere").string() + "'", "", scratch.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("nowhere"), std::string::npos) << r.errors;
}

}  // namespace
