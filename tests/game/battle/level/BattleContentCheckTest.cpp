// The shipped battlefields and enemy prefabs pass the battle's content check, and the check
// names the file and object of what is broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "game/battle/level/BattleContentCheck.h"
#include "game/core/util/LayerInfo.h"
#include "game/core/config/ContentValidator.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ContentDir.h"

namespace {

namespace fs = std::filesystem;
using test_support::kContent;

// Runs the battle's content check over the shipped content and over a deliberately damaged copy,
// and compares layer numbers stored in shipped assets with those the game defines. SetUp validates
// the shipped content before each test, so the tables are ready when a check starts. The check
// returns one line per problem, and Joined merges the lines into a single text that serves both
// the substring searches and the failure messages. The damage is done in a temporary folder, which
// leaves the shipped files as they are.
class BattleContentCheckTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::ContentValidator::Validate(kContent);  // fills the table managers
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
};

TEST_F(BattleContentCheckTest, ShippedContentHasEveryBattlefieldAndEnemy) {
    const auto problems = game::BattleContentCheck::Check(kContent);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(BattleContentCheckTest, ContentLayerNumbersAreTheGamesLayers) {
    game::LayerInfo::DefineGameLayers();
    auto enemy = engine::Catalogue::Get().GetPrefab("Assets/UIKit/Res/Lvobjs/Enemies/Enemy_101.lvobj");
    ASSERT_TRUE(enemy);
    engine::GameObject* e = engine::Instantiate(*enemy);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->layer(), game::LayerInfo::Enemy());
    auto scene = engine::Catalogue::Get().GetPrefab("Assets/UIKit/Res/Scenes/Scene1.lvscene");
    ASSERT_TRUE(scene);
    // The scene is read as JSON and not instantiated, so the raw layer numbers in the file are
    // what gets compared.
    const auto& objects = scene->document()["objects"];
    const nlohmann::json* level = nullptr;
    for (const auto& o : objects)
        if (o["name"] == "Level") level = &o;
    ASSERT_TRUE(level);
    for (const auto& player : (*level)["children"])
        if (player["name"] == "Player")
            for (const auto& c : player["children"]) {
                if (c["name"] == "TowerBody") EXPECT_EQ(c["layer"], game::LayerInfo::PlayerItem());
                if (c["name"] == "RangedStop") EXPECT_EQ(c["layer"], game::LayerInfo::Player());
            }
}

TEST_F(BattleContentCheckTest, BrokenCopiesAreNamedByFileAndObject) {
    const fs::path box = fs::temp_directory_path() / "battle_content_check";
    // A run that stopped early leaves the folder behind, and fs::copy without an overwrite option
    // fails on a file that already exists.
    fs::remove_all(box);
    fs::copy(kContent, box, fs::copy_options::recursive);
    // A scene without spawn areas, an enemy prefab gone, a level naming no monster.
    {
        std::ifstream in(box / "UIKit/Res/Scenes/Scene2.lvscene");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::string from = "\"mBornPos\": [";
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        // The first closing bracket after the key ends the list. The replaced length includes that
        // bracket: with the key at 100 and the bracket at 140, 41 characters go.
        const size_t end = text.find(']', at);
        text.replace(at, end - at + 1, "\"mBornPos\": []");
        std::ofstream(box / "UIKit/Res/Scenes/Scene2.lvscene") << text;
    }
    fs::remove(box / "UIKit/Res/Lvobjs/Enemies/Enemy_112.lvobj");
    const auto problems = game::BattleContentCheck::Check(box);
    const std::string all = Joined(problems);
    EXPECT_NE(all.find("Scene2.lvscene (Sceneinfo.txt row 1): Level/Enemies has no spawn areas"), std::string::npos) << all;
    EXPECT_NE(all.find("Enemy_112.lvobj\" is missing"), std::string::npos) << all;
    // One deleted prefab is expected to give two lines: the reference to the missing file, and the
    // monster left without a template.
    EXPECT_NE(all.find("no enemy template of Monster 112"), std::string::npos) << all;
    fs::remove_all(box);
}

}  // namespace
