/*
 * Breaks single cells in a temporary copy of the shipped tables and checks that the validator
 * names exactly that cell, and that a normal load reports broken references too. Restore makes a
 * fresh copy under root, SetCell rewrites one JSON value on disk, and Validate or
 * ConfigTables::RequestAll reads the copy back. The loaded tables live in shared managers, so
 * TearDown resets them as well as deleting the copy. The cases are skipped when the shipped tables
 * are absent.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Catalogue.h"
#include "game/core/config/ConfigTables.h"
#include "game/core/config/ContentValidator.h"
#include "game/core/config/LevelManager.h"
#include "tests/game/core/config/ConfigTestSupport.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ContentDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using testing::Contains;
using testing::HasSubstr;

using test_support::kContent;
constexpr const char* kTables = "UIKit/Res/JsonText";

// A copy of the shipped tables and tuning asset that a case can break one cell of.
class ContentRangesTest : public testing_support::EngineTest {
protected:
    // GTEST_SKIP returns from SetUp, so root is still empty when the tables are missing, and
    // TearDown then has no directory to delete.
    void SetUp() override {
        EngineTest::SetUp();
        if (!fs::exists(kContent / kTables / "Level.txt")) GTEST_SKIP() << "the game's tables are not in " << kContent;
        // The process id keeps test processes that run at the same time out of each other's
        // copies.
        root = fs::temp_directory_path() / ("sw-content-ranges-" + std::to_string(::getpid()));
        fs::remove_all(root);
        Restore();
    }
    void TearDown() override {
        game::ConfigTables::ResetAll();
        EngineTest::TearDown();
        if (!root.empty()) fs::remove_all(root);
    }

    // Starts from an empty directory each time: this undoes an earlier SetCell, and copy_file with
    // no options fails if its target already exists.
    void Restore() {
        fs::remove_all(root);
        fs::create_directories(root / kTables);
        fs::copy(kContent / kTables, root / kTables, fs::copy_options::recursive);
        const fs::path config = game::ConfigTables::GameConfigFile(kContent);
        const fs::path copy = game::ConfigTables::GameConfigFile(root);
        fs::create_directories(copy.parent_path());
        fs::copy_file(config, copy);
    }

    // Sets one cell: `row` -1 means the tuning asset (an object, not rows).
    void SetCell(const std::string& table, int row, const std::string& column, const ordered_json& value) {
        const fs::path file = row < 0 ? game::ConfigTables::GameConfigFile(root) : root / kTables / (table + ".txt");
        // ordered_json keeps the columns in file order, and the whole file is parsed here before
        // the stream below truncates it.
        ordered_json doc = ordered_json::parse(std::ifstream(file));
        (row < 0 ? doc : doc[static_cast<size_t>(row)])[column] = value;
        std::ofstream(file, std::ios::trunc) << doc.dump(1);
    }

    fs::path root;
};

TEST_F(ContentRangesTest, TheShippedContentIsInsideEveryRange) {
    for (const std::string& line : game::ContentValidator::Validate(root)) ADD_FAILURE() << line;
}

TEST_F(ContentRangesTest, ANumberOutsideItsColumnsRangeIsOneLineNamingTableRowColumnAndRange) {
    struct Case {
        const char* table;
        int row;
        const char* column;
        ordered_json value;
        const char* line;
    };
    // Rows count from 0 and so do list entries: in [200,-800] the bad value is entry 1. The "got"
    // part tells an integer -1 from a floating -1.0, so the C++ type of each value here matters.
    const Case cases[] = {
        // Counts: never negative, and bounded (the game loops over them).
        {"Level", 1, "Wave", -3, R"(Level.txt row 1, column "Wave": expected a value from 1 to 1000, got -3)"},
        {"Level", 1, "Wave", 2000000000,
         R"(Level.txt row 1, column "Wave": expected a value from 1 to 1000, got 2000000000)"},
        {"Level", 0, "Enemy_Num", -1, R"(Level.txt row 0, column "Enemy_Num": expected a value from 0 to 100000, got -1)"},
        {"Chest", 1, "card_count", 1000000,
         R"(Chest.txt row 1, column "card_count": expected a value from 0 to 100000, got 1000000)"},
        {"Quest", 2, "count", -5, R"(Quest.txt row 2, column "count": expected a value from 0 to 1000000, got -5)"},
        {"Skill", 0, "Cards", -1, R"(Skill.txt row 0, column "Cards": expected a value from 0 to 1000, got -1)"},
        // Weights, prices and rewards: never below 0.
        {"Chest", 0, "weight", -1, R"(Chest.txt row 0, column "weight": expected a value of at least 0, got -1)"},
        {"Skill", 4, "Order", -0.5, R"(Skill.txt row 4, column "Order": expected a value of at least 0, got -0.5)"},
        {"shop", 2, "price_dollar", -10.0,
         R"(shop.txt row 2, column "price_dollar": expected a value of at least 0, got -10.0)"},
        {"Hero", 1, "Coin_cost", -200, R"(Hero.txt row 1, column "Coin_cost": expected a value of at least 0, got -200)"},
        {"develop", 5, "ATK_cost", -1.0,
         R"(develop.txt row 5, column "ATK_cost": expected a value of at least 0, got -1.0)"},
        {"LevelReward", 0, "coin_free", -50,
         R"(LevelReward.txt row 0, column "coin_free": expected a value of at least 0, got -50)"},
        // Intervals: above 0, or whatever repeats at them repeats every frame.
        {"Level", 2, "Duration", 0, R"(Level.txt row 2, column "Duration": expected a value above 0 and at most 3600, got 0)"},
        {"Monster", 0, "Atk_Spd", -1.0,
         R"(Monster.txt row 0, column "Atk_Spd": expected a value above 0 and at most 3600, got -1.0)"},
        // The tuning asset's numbers too, list entries included.
        {"GameConfigBean", -1, "ToastShowTime", 0.0,
         R"(GameConfigBean.asset, column "ToastShowTime": expected a value above 0 and at most 3600, got 0.0)"},
        {"GameConfigBean", -1, "mUpgradeUnlockMoney", ordered_json::array({200, -800}),
         R"(GameConfigBean.asset, column "mUpgradeUnlockMoney": expected every entry of at least 0 (entry 1 is -800), got [200,-800])"},
        {"GameConfigBean", -1, "mGameTimeSpeedCount", 0,
         R"(GameConfigBean.asset, column "mGameTimeSpeedCount": expected a value from 1 to 100, got 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without a fresh copy, the cell broken by the previous case would add its line to this
        // one.
        Restore();
        SetCell(c.table, c.row, c.column, c.value);
        EXPECT_EQ(game::ContentValidator::Validate(root), std::vector<std::string>{c.line});
    }
}

// Wave 2000000000 is above the limit of 1000, so the field stays at 0, while Count in the same row
// is still taken as 7.
TEST_F(ContentRangesTest, AValueOutsideItsRangeKeepsTheDefaultAndTheRowStillReads) {
    SetCell("Level", 3, "Wave", 2000000000);
    SetCell("Level", 3, "Count", 7);
    // Called for its side effect: the tables it loads stay in the managers, where the next line
    // reads them.
    game::ContentValidator::Validate(root);
    const auto& level = game::LevelManager::Instance()->GetAllData().at(3);
    EXPECT_EQ(level.Wave, 0);
    EXPECT_EQ(level.Count, 7);
}

// The game itself does not run the validator, but it must not meet a broken table in silence.
TEST_F(ContentRangesTest, ANormalRunLogsEveryBrokenReferenceTheValidatorNames) {
    // Two references are broken on purpose, a group that does not exist and a skill row of 0; the
    // count of 2 below relies on there being no others.
    SetCell("Level", 0, "Group", 99);
    SetCell("Hero", 2, "Skill_id", 0);
    engine::Catalogue& catalogue = engine::Catalogue::Get();
    const auto roots = catalogue.roots();
    catalogue.SetRoots({root});
    config_test::ErrorLog log;
    game::ConfigTables::RequestAll();
    // The load is expected to complete within these two frames, which IsAllLoaded checks below.
    StepFrames(2);
    // Put back before the assertions, because a failed ASSERT returns from the test and would
    // leave the catalogue on the temporary directory.
    catalogue.SetRoots(roots);

    ASSERT_TRUE(game::ConfigTables::IsAllLoaded());
    const std::vector<std::string> named = game::ContentValidator::CheckReferences();
    ASSERT_EQ(named.size(), 2u);
    EXPECT_THAT(named[0], HasSubstr("Level.txt row 0, column Group: group 99 does not exist"));
    for (const std::string& line : named) EXPECT_THAT(log.lines, Contains(line));
    // CheckReferences was also called directly while log was listening, so this count requires
    // that call to return its lines without logging them again.
    EXPECT_EQ(log.lines.size(), named.size()) << "each broken reference is logged once";
}

}  // namespace
