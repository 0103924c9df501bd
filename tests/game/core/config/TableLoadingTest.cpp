/*
 * Checks how the config tables and tuning assets are read from JSON: which cell values are
 * accepted, how faults are worded, and what is left in memory after a bad text. Most tests hand a
 * text to a manager through config_test::Fill, while others load the files under kBroken. The
 * loaded rows are then compared with the defaults, and the manager's error list with the lines
 * config_test::ErrorLog gathered. A log has to exist before the load it observes. One test fills
 * the shared managers behind Instance(), so the fixture resets the tables after each test.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>

#include "game/core/config/ConfigTables.h"
#include "game/core/config/ConfigTextLoader.h"
#include "game/core/config/GameConfigBean.h"
#include "game/core/config/LevelManager.h"
#include "game/core/config/MonsterGroupManager.h"
#include "game/core/config/MonsterManager.h"
#include "game/core/config/SceneUnlockInfo.h"
#include "game/core/config/Sheet1Manager.h"
#include "game/core/config/TableReader.h"
#include "game/core/config/developManager.h"
#include "game/core/config/shopManager.h"
#include "tests/game/core/config/ConfigTestSupport.h"

using game::ConfigTables;
using game::ConfigTextLoader;
using game::GameConfigBean;
using game::LevelManager;
using game::TableReader;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Laid out like the content folder without the leading "Assets/", so the address
// "Assets/UIKit/Res/JsonText/Level.txt" corresponds to kBroken / "UIKit/Res/JsonText/Level.txt".
const std::filesystem::path kBroken = std::filesystem::path(SPIREWARDEN_TEST_FIXTURES) / "tables/broken";

class TableLoadingTest : public testing::Test {
protected:
    // The managers behind Instance() outlive a single test, so rows loaded by one test would
    // otherwise still be there for the next.
    void TearDown() override { ConfigTables::ResetAll(); }
};

TEST_F(TableLoadingTest, BrokenCellsAreNamedAndKeepTheirDefaultsWhileTheRestOfTheRowLoads) {
    config_test::ErrorLog log;
    LevelManager levels;
    levels.LoadFromFile(kBroken / "UIKit/Res/JsonText/Level.txt");

    // Compared as a whole, so wording, number and order all count. Rows are numbered from 0: "row
    // 1" is the second row, the one with Id 2. The Diamond value 3000000000 is a whole number but
    // exceeds 2147483647, the largest a 32-bit signed integer holds, hence the extra "out of
    // range".
    const std::vector<std::string> expected = {
        R"(Level.txt row 1, column "Hp_Base": expected a number, got true)",
        R"(Level.txt row 1, column "Wave": expected a whole number, got "three")",
        R"(Level.txt row 1, column "Group": expected a whole number, got 1.5)",
        R"(Level.txt row 1, column "Elite_Id": expected a text, got ["201"])",
        R"(Level.txt row 2: expected an object, got a text)",
        R"(Level.txt row 3, column "Diamond": expected a whole number (out of range), got 3000000000)",
        R"(Level.txt row 3, column "Wavee": no such column)",
    };
    EXPECT_EQ(levels.GetLoadErrors(), expected);
    EXPECT_EQ(log.lines, expected);
    // Faulty cells do not make the load a failure; callers have to look at GetLoadErrors() to
    // learn of them.
    EXPECT_TRUE(levels.isLoadSuccess);
    EXPECT_FALSE(levels.isOnLoad);
    EXPECT_EQ(levels.pathName, "LevelBean");

    // Every row keeps its position, since rows are looked up by position.
    const auto& rows = levels.GetAllData();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Name, "First");
    EXPECT_FLOAT_EQ(rows[0].coin, 12.5f);
    // Several ids in one cell are written as a single text joined by semicolons. A JSON array in
    // the same column is refused, as row 1 shows.
    EXPECT_EQ(rows[0].Elite_Id, "201;202");
    EXPECT_EQ(rows[1].Id, 2);
    EXPECT_FLOAT_EQ(rows[1].Atk_Base, 4.0f);
    // Wave and Group were refused and stay at 0, while Atk_Base from the same row was read
    // normally.
    EXPECT_EQ(rows[1].Wave, 0);
    EXPECT_EQ(rows[1].Group, 0);
    // Row 2 was a bare text instead of an object. It stays as a row of defaults, so the row with
    // Id 4 is still found at position 3.
    EXPECT_EQ(rows[2].Id, 0);
    EXPECT_EQ(rows[3].Id, 4);
    EXPECT_EQ(rows[3].Count, 7);  // 7.0 is a whole number
    EXPECT_EQ(rows[3].Diamond, 0);
}

TEST_F(TableLoadingTest, CellKindsAcceptWhatExportsWriteAndRejectTheRest) {
    struct Case {
        const char* cells;
        const char* error;  // empty when the row reads cleanly
    };
    // A flag takes true, false, 1 or 0, but not 2. A text column also takes a number, and null is
    // accepted without an error. The id -2147483649 is one below the smallest 32-bit signed
    // integer. A long value is cut in the message after 40 characters, counting its opening quote,
    // but a long text in a text column is no fault.
    const Case cases[] = {
        {R"({"is_BOSS": 1, "is_Elite": 0, "is_ADC": true})", ""},
        {R"({"is_BOSS": 2})", R"(Monster.txt row 0, column "is_BOSS": expected true or false, got 2)"},
        {R"({"Name": 17})", ""},
        {R"({"Name": null, "Speed": null})", ""},
        {R"({"Speed": "fast"})", R"(Monster.txt row 0, column "Speed": expected a number, got "fast")"},
        {R"({"id": -2147483649})", R"(Monster.txt row 0, column "id": expected a whole number (out of range), got -2147483649)"},
        {R"({"id": {"a": 1}})", R"(Monster.txt row 0, column "id": expected a whole number, got {"a":1})"},
        {R"({"Name": "a very long text that is cut short in the error line"})", ""},
        {R"({"Speed": "a very long text that is cut short in the error line"})",
         R"(Monster.txt row 0, column "Speed": expected a number, got "a very long text that is cut short in t...)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        config_test::ErrorLog log;
        game::MonsterManager monsters;
        config_test::Fill(monsters, std::string("[") + c.cells + "]");
        // A refused cell must not cost the row, so there is one row in every case.
        ASSERT_EQ(monsters.GetAllData().size(), 1u);
        if (*c.error)
            EXPECT_THAT(monsters.GetLoadErrors(), ElementsAre(c.error));
        else
            EXPECT_TRUE(monsters.GetLoadErrors().empty()) << monsters.GetLoadErrors().front();
    }

    // The loop only looks at errors; this part checks the converted values, such as the number 17
    // arriving as the text "17".
    game::MonsterManager monsters;
    config_test::Fill(monsters, R"([{"is_BOSS": 1, "Name": 17, "Speed": 2}])");
    EXPECT_TRUE(monsters.GetAllData()[0].is_BOSS);
    EXPECT_EQ(monsters.GetAllData()[0].Name, "17");
    EXPECT_FLOAT_EQ(monsters.GetAllData()[0].Speed, 2.0f);

    game::Sheet1Manager sheet;
    config_test::Fill(sheet, R"([{"id": 9007199254740993}])");
    // This is 2^53 + 1, which a double cannot represent. Reading it by way of a double would give
    // 9007199254740992, so the test shows that the id stays an integer throughout.
    EXPECT_EQ(sheet.GetAllData()[0].id, 9007199254740993);
}

TEST_F(TableLoadingTest, TextsThatAreNoTableLeaveItEmptyButLoaded) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"[\n  {\"id\": 1,,}\n]", "shop.txt: not valid JSON at line 2, column 12"},
        {"", "shop.txt: not valid JSON at line 1, column 1"},
        {R"({"id": 1})", "shop.txt: expected a JSON array of rows, got an object"},
        {"\xEF\xBB\xBF[]", nullptr},
        {R"([{"id": 1}, {"id": 1e999}])", "shop.txt: not valid JSON: number overflow parsing '1e999'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        config_test::ErrorLog log;
        game::shopManager shop;
        config_test::Fill(shop, c.text);
        EXPECT_TRUE(shop.isLoadSuccess);
        EXPECT_TRUE(shop.GetAllData().empty());
        // A null error marks the text that reads cleanly; testing the pointer first keeps
        // HasSubstr from being given null.
        if (c.error) {
            ASSERT_EQ(shop.GetLoadErrors().size(), 1u);
            EXPECT_THAT(shop.GetLoadErrors()[0], HasSubstr(c.error));
        } else {
            EXPECT_TRUE(shop.GetLoadErrors().empty());
        }
    }
}

TEST_F(TableLoadingTest, ATuningTextTheReaderCannotHoldGivesTheDefaults) {
    config_test::ErrorLog log;
    std::vector<std::string> errors;
    const GameConfigBean bean = ConfigTables::ReadGameConfig(R"({"ToastShowTime": 4.5, "FirstLauncherMoney": -1e999})", errors);
    // The text is refused as a whole because of -1e999, so even the valid 4.5 is not taken and the
    // default 3.0 remains. A cell of the wrong kind, by contrast, costs only that cell.
    EXPECT_FLOAT_EQ(bean.ToastShowTime, 3.0f);
    EXPECT_THAT(errors, ElementsAre("GameConfigBean.asset: not valid JSON: number overflow parsing '-1e999'"));
    EXPECT_EQ(log.lines, errors);
}

TEST_F(TableLoadingTest, AMissingAssetGivesAnEmptyTableThatCountsAsLoaded) {
    config_test::ErrorLog log;
    game::shopManager shop;
    // Starts with one row, so that the empty table below proves the failed load dropped the old
    // rows instead of keeping them.
    config_test::Fill(shop, R"([{"id": 1}])");
    shop.LoadFromFile(kBroken / "UIKit/Res/JsonText/shop.txt");
    EXPECT_TRUE(shop.isLoadSuccess);
    EXPECT_FALSE(shop.isOnLoad);
    EXPECT_TRUE(shop.GetAllData().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("shop.txt: no table asset at"));
}

TEST_F(TableLoadingTest, AssetNamesDropEveryBean) {
    EXPECT_EQ(TableReader::AssetNameForRow("LevelBean"), "Level.txt");
    EXPECT_EQ(TableReader::AssetNameForRow("shopBean"), "shop.txt");
    // "Bean" is removed wherever it occurs, not just at the end: "BeanStalkBean" loses both and
    // becomes "Stalk".
    EXPECT_EQ(TableReader::AssetNameForRow("BeanStalkBean"), "Stalk.txt");
    EXPECT_EQ(TableReader::AssetNameForRow("JellyBeanBean"), "Jelly.txt");
    EXPECT_EQ(LevelManager::AssetAddress(), "Assets/UIKit/Res/JsonText/Level.txt");
    EXPECT_EQ(game::developManager::AssetAddress(), "Assets/UIKit/Res/JsonText/develop.txt");
}

TEST_F(TableLoadingTest, AddressesStayInsideTheContentFolder) {
    const std::filesystem::path root = "/content";
    // The leading "Assets/" is replaced by the root folder, and the rest of the address is kept.
    EXPECT_EQ(ConfigTextLoader::FileForAddress(root, "Assets/UIKit/Res/JsonText/Level.txt"),
              root / "UIKit/Res/JsonText/Level.txt");
    // An empty path means the address was refused. Two of these climb with "..", two lack the
    // "Assets/" start, and "Assets/" names no file. In "Assets//etc/passwd" the remainder begins
    // with a slash, and std::filesystem drops the root when an absolute path is appended to it.
    for (const char* bad : {"Assets/../etc/passwd", "Assets/UIKit/../../x", "UIKit/Res/JsonText/Level.txt", "Assets/",
                            "Assets//etc/passwd", "/Assets/x"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(ConfigTextLoader::FileForAddress(root, bad).empty());
    }
}

TEST_F(TableLoadingTest, APositionOutsideTheTableIsLoggedAndAnEmptyRowStandsIn) {
    LevelManager levels;
    config_test::Fill(levels, R"([{"Id": 1, "Wave": 3}, {"Id": 2, "Wave": 4}])");
    config_test::ErrorLog log;
    // The argument is a position counted from 0, not an Id: position 1 gives the row with Id 2 and
    // Wave 4.
    EXPECT_EQ(levels.GetDataBuyId(1).Wave, 4);
    EXPECT_TRUE(log.lines.empty());
    // Position 2 is one past the end of a two-row table. The caller gets a row with Id 0, so it
    // can read fields without checking first.
    EXPECT_EQ(levels.GetDataBuyId(2).Id, 0);
    EXPECT_EQ(levels.GetDataBuyId(-1).Id, 0);
    EXPECT_THAT(log.lines, ElementsAre("Level.txt: no row at position 2 (the table has 2 rows)",
                                       "Level.txt: no row at position -1 (the table has 2 rows)"));
}

TEST_F(TableLoadingTest, TuningAssetKeepsDefaultsForWhatItLeavesOutOrGetsWrong) {
    config_test::ErrorLog log;
    std::vector<std::string> errors;
    const GameConfigBean bean = GameConfigBean::FromText(
        R"({"ToastShowTime": 4.5, "mUpgradeUnlockMoney": [100, 200], "mReRollDiamondCount": "ten", "m_Name": "x"})",
        "GameConfigBean.asset", errors);
    EXPECT_FLOAT_EQ(bean.ToastShowTime, 4.5f);
    EXPECT_EQ(bean.mUpgradeUnlockMoney, (std::vector<int32_t>{100, 200}));
    // "ten" is refused and the default 10 stays. Only this column is affected, since 4.5 and the
    // list from the same text were taken.
    EXPECT_EQ(bean.mReRollDiamondCount, 10);
    EXPECT_FLOAT_EQ(bean.ToastShowBetween, 0.2f);
    EXPECT_FLOAT_EQ(bean.SecLineGuideTime, 30.0f);
    EXPECT_EQ(bean.mReSetSkillDiamondCount, 200);
    EXPECT_EQ(bean.mGameTimeSpeedCount, 4);
    EXPECT_THAT(errors, ElementsAre(R"(GameConfigBean.asset, column "mReRollDiamondCount": expected a whole number, got "ten")",
                                    R"(GameConfigBean.asset, column "m_Name": no such column)"));
    EXPECT_EQ(log.lines, errors);

    // Emptied so that the check below sees only the faults of the second text.
    errors.clear();
    const auto info = game::SceneUnlockInfo::FromText(R"({"mUnlockItems": ["Icon_a", "Icon_b"], "mUnlcokIcon": "Theme2"})",
                                                      "Scene2.asset", errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(info.mUnlockItems, (std::vector<std::string>{"Icon_a", "Icon_b"}));
    EXPECT_EQ(info.mUnlcokIcon, "Theme2");
}

TEST_F(TableLoadingTest, LoadingAFolderFillsEveryManagerAndListsEveryFault) {
    config_test::ErrorLog log;
    GameConfigBean config;
    const std::vector<std::string> errors = ConfigTables::LoadAllFromDirectory(kBroken, &config);

    // Broken and absent tables count as loaded too, so this says nothing about whether they hold
    // rows.
    EXPECT_TRUE(ConfigTables::IsAllLoaded());
    EXPECT_EQ(LevelManager::Instance()->GetAllData().size(), 4u);
    EXPECT_TRUE(game::MonsterManager::Instance()->GetAllData().empty());
    EXPECT_EQ(game::MonsterGroupManager::Instance()->GetAllData().size(), 2u);

    // Looks for a part of a line, because the lines about absent assets go on after "at" with more
    // than the test spells out.
    const auto has = [&](const std::string& part) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has(R"(Level.txt row 1, column "Wave": expected a whole number, got "three")"));
    EXPECT_TRUE(has("Chest.txt: not valid JSON at line 2, column 23"));
    EXPECT_TRUE(has("Monster.txt: expected a JSON array of rows, got an object"));
    EXPECT_TRUE(has(R"(MonsterGroup.txt row 0, column "Weight": every weight must be a whole number, got "1,x,3")"));
    EXPECT_TRUE(has(R"(MonsterGroup.txt row 1, column "Weight": 1 weights for 2 monster ids)"));
    EXPECT_TRUE(has("Cards.txt: no table asset at"));
    EXPECT_TRUE(has("Skill.txt: no table asset at"));
    EXPECT_TRUE(has(R"(GameConfigBean.asset, column "mUpgradeUnlockMoney": expected a list of whole numbers (entry 1 is a text))"));
    EXPECT_FLOAT_EQ(config.ToastShowTime, 4.5f);
    // One bad entry refuses the whole list; the valid entries are not kept on their own.
    EXPECT_TRUE(config.mUpgradeUnlockMoney.empty());
    // The file's own value, not the default 4, so the column was read in spite of the bad list.
    EXPECT_EQ(config.mGameTimeSpeedCount, 6);
    // Each fault is both returned and logged, so a difference would mean one was dropped or
    // reported twice on one side.
    EXPECT_EQ(log.lines.size(), errors.size());
}

}  // namespace
