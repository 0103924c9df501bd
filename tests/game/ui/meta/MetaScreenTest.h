#pragma once
// The progression screens as the player meets them: the shipped tables and prefabs, a profile in
// a scratch data folder, the screen manager, and a panel of the main menu shown on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ads/RewardedVideo.h"
#include "game/core/config/ConfigTables.h"
#include "game/core/flow/DataManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/ui/ScreenConsoleCommands.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/LocalClock.h"
#include "game/core/util/RandomUtil.h"
#include "game/ui/meta/MainPanels.h"
#include "game/ui/meta/MetaScreens.h"
#include "tests/support/EngineTest.h"

namespace meta_test {

class MetaScreenTest : public testing_support::EngineTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("sw-meta-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        game::RewardedVideo::SetProvider(nullptr);
        game::DataManager::InitAllData();
        game::MetaScreens::Install();
        for (int i = 0; i < 30 && !(game::ConfigTables::IsAllLoaded() && game::GameManager::Instance()->GameConfig()); ++i)
            StepFrames(1, kFrame);
        ASSERT_TRUE(game::ConfigTables::IsAllLoaded());
        ASSERT_NE(game::GameManager::Instance()->GameConfig(), nullptr);
        profile = game::UserInfoManager::Instance();
        profile->_data.money = 0;  // the first-launch coins would blur every price
    }
    void TearDown() override {
        game::RewardedVideo::SetProvider(nullptr);
        game::LocalClock::SetSource(nullptr);
        EngineTest::TearDown();
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(folder);
    }

    /// Instantiates a main-menu panel under a host of its own and returns its view.
    template <class T>
    T* LoadPanel(game::MainPanel panel) {
        engine::GameObject* host = engine::GameObject::Create("MainUI", game::UIManager::Instance()->uiroot->transform());
        T* view = nullptr;
        game::MainPanels::Load(panel, &host->transform(), [&](game::UIViewBase* v) { view = dynamic_cast<T*>(v); });
        for (int i = 0; i < 5 && !view; ++i) StepFrames(1, kFrame);
        return view;
    }

    /// Opens a screen and waits for it to arrive and slide in.
    template <class T>
    T* Show(game::UIType type, std::any userData = {}) {
        T* screen = nullptr;
        game::UIManager::Instance()->ShowUI<T>(type, std::move(userData), [&](T* s) { screen = s; });
        for (int i = 0; i < 5 && !screen; ++i) StepFrames(1, kFrame);
        StepSeconds(0.3, kFrame);
        return screen;
    }

    /// The first active element the path names (as the console's find does).
    engine::GameObject* Find(const std::string& path) {
        for (engine::GameObject* go : game::FindScreenObjects(path))
            if (go->activeInHierarchy()) return go;
        return nullptr;
    }
    /// Presses the first active button the path names, as a tap does; false when there is none
    /// or it cannot be pressed.
    bool Click(const std::string& path) {
        for (engine::GameObject* go : game::FindScreenObjects(path)) {
            auto* b = go->GetComponent<engine::ui::Button>();
            if (!b || !go->activeInHierarchy()) continue;
            if (!b->IsInteractable()) return false;
            b->Press();
            return true;
        }
        return false;
    }
    bool IsShown(game::UIType type) {
        game::UICache* c = game::UIManager::Instance()->GetUI(type);
        return c && c->isLoaded() && c->IsActive();
    }

    std::filesystem::path folder;
    game::UserInfoManager* profile = nullptr;
};

}  // namespace meta_test
