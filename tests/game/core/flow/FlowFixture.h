#pragma once
// A booted game flow on the shipped tables and screens with a stand-in battle scene that
// records what the flow asks of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/assets/Catalogue.h"
#include "engine/platform/Application.h"
#include "game/core/config/ConfigTables.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/flow/BattleScene.h"
#include "game/core/flow/DataManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/EnumExtentions.h"
#include "game/core/util/LocalClock.h"
#include "tests/support/EngineTest.h"

namespace flow_test {

namespace fs = std::filesystem;
using game::GameManager;
using game::GameType;
using game::UIType;

// What the flow asks of a battle scene, recorded.
class FakeLevel : public game::BattleScene {
public:
    int checkFov = 0, waves = 0, showTower = 0;
    // Stays at -1 until OpenHeroInvincible is called.
    float invincible = -1;
    float health = 20, hp = 20, bonus = 1;

    engine::GameObject* LevelObject() override { return nullptr; }
    void CheckFov() override { ++checkFov; }
    void BeginEnemyWaves() override { ++waves; }
    void ShowTower() override { ++showTower; }
    void OpenHeroInvincible(float time) override { invincible = time; }
    // Capped at hp but not below: from -500, adding 20 gives -480.
    void AddHeroHealth(float add) override { health = std::min(health + add, hp); }
    float HeroHealth() const override { return health; }
    float HeroStat(const char* code) const override {
        // Made a std::string so that == compares the characters; on two char pointers it would
        // compare addresses.
        const std::string c = code;
        return c == "HP" ? hp : c == "Bonus" ? bonus : 0.0f;
    }
};

class FlowTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Catalogue::Get().ResetToDefaults();
        folder = fs::temp_directory_path() / ("sw-flow-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        game::DataManager::InitAllData();
        StepFrames(3);  // tables and the tuning asset arrive
        ASSERT_TRUE(game::ConfigTables::IsAllLoaded());
        gm = GameManager::Instance();
        ASSERT_NE(gm->GameConfig(), nullptr);
        // Points into the profile manager's own data, so writes take effect directly, and it must
        // not be used once that manager is gone.
        profile = &game::UserInfoManager::Instance()->_data;
        gm->RegisterLevel(&level);
    }
    void TearDown() override {
        // Asks for the current manager instead of using gm, since a test may have replaced it. The
        // HasInstance() check avoids creating one just to unregister. The level is a member of the
        // fixture, so the manager must let go of it before the fixture is destroyed.
        if (GameManager::HasInstance()) GameManager::Instance()->UnregisterLevel(&level);
        game::LocalClock::SetSource(nullptr);
        EngineTest::TearDown();
        engine::Application::SetPersistentDataPath({});
        fs::remove_all(folder);
    }

    bool Open(UIType type) {
        for (const std::string& name : game::UIManager::OpenScreenNames())
            if (name == game::EnumNames<UIType>::Name(type)) return true;
        return false;
    }
    /// Starts level `wave` (0-based) of the current scene on the registered scene.
    void StartLevel(int wave) {
        // Entering None starts level 0, and each NextLevel(true) finishes a level and starts the
        // next. StartLevel(2) therefore starts three levels and leaves level.waves three higher.
        gm->SetGameState(GameType::None);
        for (int i = 0; i < wave; ++i) gm->NextLevel(true);
    }
    // The row is picked by position without a range check, so mCurrentIdx must name an existing
    // scene.
    const game::SceneinfoBean& Scene() const {
        return game::SceneinfoManager::Instance()->GetAllData()[static_cast<size_t>(profile->mCurrentIdx)];
    }

    fs::path folder;
    FakeLevel level;
    GameManager* gm = nullptr;
    game::UserInfoModel* profile = nullptr;
};

}  // namespace flow_test
