#include "game/ui/meta/MenuContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/config/ContentValidator.h"
#include "tests/support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

using test_support::Mentions;

TEST(MenuContentCheckTest, EveryShippedSceneHasItsUnlockInfoAndTheScreenListsThem) {
    ASSERT_TRUE(game::ContentValidator::Validate(SPIREWARDEN_CONTENT_DIR).empty());
    const auto problems = game::MenuContentCheck::Check(SPIREWARDEN_CONTENT_DIR);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// A copy of the shipped content with a missing unlock info, an icon that is no sprite and the
// screen's list out of order: each is named by file and field.
TEST(MenuContentCheckTest, MissingOrBrokenUnlockInfoIsNamed) {
    const fs::path root = fs::temp_directory_path() / "menu_content_check";
    // Removes what an aborted earlier run may have left behind.
    fs::remove_all(root);
    const fs::path shipped = SPIREWARDEN_CONTENT_DIR;
    for (const char* dir : {"JsonText", "ScriptableObjects", "UIDesign/Sprites"}) {
        // The copy creates the last folder of its target but not the ones above it.
        fs::create_directories((root / "UIKit/Res" / dir).parent_path());
        fs::copy(shipped / "UIKit/Res" / dir, root / "UIKit/Res" / dir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    fs::create_directories(root / "UIKit/Res/Lvobjs/UI");
    fs::copy(shipped / "UIKit/Res/Lvobjs/UI/UnLockNewUI.lvobj", root / "UIKit/Res/Lvobjs/UI/UnLockNewUI.lvobj");
    ASSERT_TRUE(game::ContentValidator::Validate(root).empty());
    // Replaces the first occurrence only. A phrase that is not found fails the test, since the
    // file would otherwise stay intact unnoticed.
    auto edit = [&](const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(root / file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        text.replace(at, from.size(), to);
        std::ofstream(root / file, std::ios::trunc) << text;
    };
    fs::remove(root / "UIKit/Res/ScriptableObjects/SceneUnlockInfo/Scene3.asset");
    edit("UIKit/Res/ScriptableObjects/SceneUnlockInfo/Scene4.asset", "scene_ember", "scene_nowhere");
    // Puts Scene2 where Scene5 belongs, the fourth entry, hence mUnlockInfos[3] below.
    edit("UIKit/Res/Lvobjs/UI/UnLockNewUI.lvobj", "SceneUnlockInfo/Scene5.asset", "SceneUnlockInfo/Scene2.asset");

    const auto problems = game::MenuContentCheck::Check(root);
    EXPECT_TRUE(Mentions(problems, "Sceneinfo.txt row 2", "Scene3.asset")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(Mentions(problems, "Scene4.asset", "scene_nowhere"));
    EXPECT_TRUE(Mentions(problems, "mUnlockInfos[3]", "Scene5.asset"));
    // Three damages give exactly three problems, so none is reported twice.
    EXPECT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    fs::remove_all(root);
}

// Hero names as the cards show them: one per hero, the same on all its rows and its card, and
// a name rather than a number. Each case edits a copy of the shipped tables.
TEST(MenuContentCheckTest, AHeroWithoutANameOfItsOwnIsNamed) {
    const fs::path shipped = SPIREWARDEN_CONTENT_DIR;
    const nlohmann::json heroes = nlohmann::json::parse(std::ifstream(shipped / "UIKit/Res/JsonText/Hero.txt"));
    const std::string first = heroes[0]["Hero_name"], second = heroes[10]["Hero_name"];
    struct Case {
        const char* what;
        int row;            // Hero.txt row whose name changes (-1: the Cards row of hero 1)
        std::string name;
        const char* says;
    };
    const Case cases[] = {
        {"a placeholder", 0, "Hero1", "placeholder"},
        {"one row differs from its hero's others", 3, "Wrenna", "differs"},
        {"two heroes share a name", 10, first, "both called"},
        {"no name", 0, "", "no name"},
        {"the card names someone else", -1, second, "Cards.txt row 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = fs::temp_directory_path() / "menu_hero_names";
        fs::remove_all(root);
        fs::create_directories(root / "UIKit/Res");
        fs::copy(shipped / "UIKit/Res/JsonText", root / "UIKit/Res/JsonText", fs::copy_options::recursive);
        fs::copy(shipped / "UIKit/Res/ScriptableObjects", root / "UIKit/Res/ScriptableObjects", fs::copy_options::recursive);
        const char* table = c.row >= 0 ? "Hero.txt" : "Cards.txt";
        nlohmann::json rows = nlohmann::json::parse(std::ifstream(root / "UIKit/Res/JsonText" / table));
        if (c.row >= 0) {
            // A whole hero is renamed, except where one row alone is meant to differ.
            const int hero = rows[static_cast<size_t>(c.row)]["Hero_id"];
            for (auto& r : rows)
                if (c.row == 3 ? &r == &rows[3] : r["Hero_id"] == hero) r["Hero_name"] = c.name;
        } else {
            rows[0]["Hero_name"] = c.name;
        }
        std::ofstream(root / "UIKit/Res/JsonText" / table, std::ios::trunc) << rows.dump();
        game::ContentValidator::Validate(root);  // loads the edited tables
        const auto problems = game::MenuContentCheck::CheckHeroNames();
        EXPECT_TRUE(Mentions(problems, "Hero_name", c.says)) << ::testing::PrintToString(problems);
        fs::remove_all(root);
    }
    ASSERT_TRUE(game::ContentValidator::Validate(SPIREWARDEN_CONTENT_DIR).empty());
    EXPECT_TRUE(game::MenuContentCheck::CheckHeroNames().empty()) << ::testing::PrintToString(game::MenuContentCheck::CheckHeroNames());
}

}  // namespace
