/*
 * Runs the menu content check on the shipped content, where it must find nothing, and on a damaged
 * copy in the temp folder, where it must name each damage. Both tests first require the general
 * content validator to pass, so what is reported afterwards belongs to the menu check.
 */
#include "game/ui/meta/MenuContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
