/*
 * Loads the shipped tables straight from the content directory and checks that their numbers fit
 * together: the data must read without errors, row numbers must follow row positions, and each
 * monster group must draw monsters that exist. Each test loads the tables again into the shared
 * managers, reads them through Instance(), and leaves TearDown to reset them. The tests are
 * skipped when the tables are absent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/config/ConfigTables.h"
#include "game/core/config/HeroManager.h"
#include "game/core/config/HeroSkillManager.h"
#include "game/core/config/LevelManager.h"
#include "game/core/config/MonsterGroupManager.h"
#include "game/core/config/MonsterManager.h"
#include "game/core/config/SceneinfoManager.h"
#include "tests/game/core/config/ConfigTestSupport.h"
#include "tests/support/ContentDir.h"

namespace {

using test_support::kContent;

class ContentTablesTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kContent / "UIKit/Res/JsonText/Level.txt"))
            GTEST_SKIP() << "the game's tables are not in " << kContent << " yet";
    }
    void TearDown() override { game::ConfigTables::ResetAll(); }
};

TEST_F(ContentTablesTest, ShippedTablesAndTuningReadWithoutAFault) {
    config_test::ErrorLog log;
    game::GameConfigBean config;
    const std::vector<std::string> errors = game::ConfigTables::LoadAllFromDirectory(kContent, &config);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    EXPECT_TRUE(game::ConfigTables::IsAllLoaded());
    EXPECT_GT(config.mGameTimeSpeedCount, 0);
}

// The lookups by position rely on these numbers following the row order.
TEST_F(ContentTablesTest, ShippedRowNumbersMatchTheirPositions) {
    config_test::ErrorLog log;
    game::ConfigTables::LoadAllFromDirectory(kContent);

    const auto& levels = game::LevelManager::Instance()->GetAllData();
    const auto& scenes = game::SceneinfoManager::Instance()->GetAllData();
    const auto& groups = game::MonsterGroupManager::Instance()->GetAllData();
    const auto& heroes = game::HeroManager::Instance()->GetAllData();
    const size_t heroSkills = game::HeroSkillManager::Instance()->GetAllData().size();
    // An empty table would let the loops below pass without checking a single row.
    ASSERT_FALSE(levels.empty());
    ASSERT_FALSE(scenes.empty());

    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "Level.txt row " << i);
        // Level numbers are 1-based, so the row at index 0 must hold level 1 and a lookup can go
        // to number - 1.
        EXPECT_EQ(levels[i].Id, static_cast<int>(i) + 1);
        EXPECT_GE(levels[i].Theme, 1);
        EXPECT_LE(levels[i].Theme, static_cast<int>(scenes.size()));
        EXPECT_GE(levels[i].Group, 1);
        EXPECT_LE(levels[i].Group, static_cast<int>(groups.size()));
    }
    for (size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "Sceneinfo.txt row " << i);
        // Star and End are the first and last level number of the scene, both inclusive: Star 1
        // and End 2 cover levels 1 and 2.
        EXPECT_GE(scenes[i].Star, 1);
        EXPECT_LE(scenes[i].Star, scenes[i].End);
        EXPECT_LE(scenes[i].End, static_cast<int>(levels.size()));
    }
    for (size_t i = 0; i < heroes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "Hero.txt row " << i);
        // Star and End here are row numbers of Hero.txt, not levels: the row at index 2 is number
        // 3 and must lie inside its own range.
        EXPECT_GE(static_cast<int>(i) + 1, heroes[i].Star);
        EXPECT_LE(static_cast<int>(i) + 1, heroes[i].End);
        EXPECT_LE(heroes[i].Skill_id, static_cast<int>(heroSkills));
        EXPECT_LE(heroes[i].Common_id, static_cast<int>(heroSkills));
    }
}

TEST_F(ContentTablesTest, EveryShippedGroupDrawsAMonsterThatExists) {
    config_test::ErrorLog log;
    game::ConfigTables::LoadAllFromDirectory(kContent);
    auto* groups = game::MonsterGroupManager::Instance();
    const auto& monsters = game::MonsterManager::Instance()->GetAllData();

    for (size_t g = 1; g <= groups->GetAllData().size(); ++g) {
        SCOPED_TRACE(testing::Message() << "MonsterGroup.txt row " << g - 1);
        EXPECT_GT(groups->GetGroupTotalWeight(static_cast<int>(g)), 0);
        // Walks the rolls from 0 to total - 1, so each monster with a weight above 0 comes up. A
        // total of 0 fails the check above and skips this loop.
        for (int roll = 0; roll < groups->GetGroupTotalWeight(static_cast<int>(g)); ++roll) {
            const std::string& id = groups->GetMonsterIdWithGroupAndRoll(static_cast<int>(g), roll);
            const bool known = std::any_of(monsters.begin(), monsters.end(),
                                           [&](const game::MonsterBean& m) { return std::to_string(m.id) == id; });
            // Stops at the first unknown id, since a heavy weight would repeat the same failure
            // for many rolls.
            ASSERT_TRUE(known) << "monster " << id;
        }
    }
}

}  // namespace
