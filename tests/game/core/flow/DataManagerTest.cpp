/*
 * Boots the game's managers and checks what is ready at once and what arrives on later frames. The
 * fixture points the engine at an empty temporary folder, where the profile is kept in the file
 * UserData, and the tests step frames by hand so that table delivery happens at a known moment.
 * Further tests cover saving on lost focus, running without a data folder, and the coins given on
 * the first start.
 */
#include "game/core/flow/DataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Catalogue.h"
#include "engine/platform/Application.h"
#include "game/core/config/ConfigTables.h"
#include "game/core/config/LevelManager.h"
#include "game/core/config/SkillManager.h"
#include "game/core/config/shopManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "tests/game/core/config/ConfigTestSupport.h"
#include "tests/support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using game::DataManager;
using game::UserInfoManager;

class DataManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running side by side out of each other's folder. It
        // is cleared first, since an aborted run may have left a profile there.
        folder = fs::temp_directory_path() / ("sw-datamanager-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
    }
    void TearDown() override {
        // Goes first, while the data path still names the test folder, so anything written during
        // it lands where the last step deletes it.
        EngineTest::TearDown();
        engine::Application::SetPersistentDataPath({});
        fs::remove_all(folder);
    }

    fs::path folder;
    config_test::ErrorLog log;
};

TEST_F(DataManagerTest, BootReadsTheProfileAtOnceAndTheTablesArriveOnALaterFrame) {
    // Must come before the boot, which reads the profile inside the call. The temporary stream
    // closes at the end of this statement, so the text is on disk by then.
    std::ofstream(folder / "UserData") << R"({"money": 55, "mMaxThemeId": 2})";

    DataManager::InitAllData();
    EXPECT_NE(DataManager::_gameManager.Get(), nullptr);
    UserInfoManager* profile = DataManager::_userInfoManager.Get();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile, UserInfoManager::Instance());
    EXPECT_TRUE(profile->isInit);
    EXPECT_EQ(profile->_data.money, 55);
    EXPECT_EQ(profile->dataStoragePath, (folder / "UserData").string());

    // Every table is asked for, none is delivered inside the call.
    ASSERT_NE(DataManager::_LevelManager.Get(), nullptr);
    EXPECT_TRUE(DataManager::_LevelManager->isOnLoad);
    EXPECT_FALSE(DataManager::_shopManager->isLoadSuccess);
    EXPECT_FALSE(game::ConfigTables::IsAllLoaded());

    StepFrames(1);
    EXPECT_TRUE(game::ConfigTables::IsAllLoaded());
    EXPECT_FALSE(game::LevelManager::Instance()->GetAllData().empty());
    EXPECT_FALSE(game::SkillManager::Instance()->GetAllData().empty());
    // The streamed part is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    // Booting again finds everything in place and starts nothing over.
    DataManager::InitAllData();
    EXPECT_EQ(DataManager::_userInfoManager.Get(), profile);
    EXPECT_TRUE(game::ConfigTables::IsAllLoaded());
}

TEST_F(DataManagerTest, LosingFocusSavesAndAManagerThatIsGoneSavesNothing) {
    DataManager::InitAllData();
    DataManager::_userInfoManager->AddMoney(12);
    // The save happens inside this call: the file is read straight afterwards, with no frame in
    // between.
    engine::Application::SetFocus(false);
    std::ifstream in(folder / "UserData");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\"money\":12"), std::string::npos) << text;

    // With the old file gone, a UserData found at the end could only come from a new save.
    fs::remove(folder / "UserData");
    testing_support::ResetEverything();
    EXPECT_EQ(DataManager::_userInfoManager.Get(), nullptr);
    engine::Application::SetFocus(false);  // must not reach the destroyed manager
    EXPECT_FALSE(fs::exists(folder / "UserData"));
}

TEST_F(DataManagerTest, WithoutADataFolderTheProfileIsFreshAndNeverWrittenAtTheRoot) {
    // Undoes the fixture's path before the first Instance() call, so the profile manager starts
    // without a folder.
    engine::Application::SetPersistentDataPath({});
    UserInfoManager* profile = UserInfoManager::Instance();
    EXPECT_TRUE(profile->isInit);
    EXPECT_EQ(profile->_data.money, 0);
    EXPECT_FALSE(profile->SaveUserInfo());
}

}  // namespace

// Uses no fixture, so it resets the shared state itself at both ends.
TEST(GameManagerStartTest, TheTuningAssetArrivesAndOnlyAFirstLaunchGetsTheStartingCoins) {
    testing_support::ResetEverything();
    engine::Catalogue::Get().ResetToDefaults();
    game::UserInfoManager* profile = game::UserInfoManager::Instance();
    // Despite its name, 0 means the first start has not been handled yet; it becomes 1 once the
    // coins are given.
    ASSERT_EQ(profile->_data.isFirstLoad, 0);
    const double before = profile->money();
    game::GameManager* manager = game::GameManager::Instance();
    EXPECT_EQ(manager->GameConfig(), nullptr) << "nothing arrives inside the call";
    engine::World::Get().StepFrames(3);
    ASSERT_NE(manager->GameConfig(), nullptr);
    const int32_t coins = manager->GameConfig()->FirstLauncherMoney;
    // With an amount of 0 the comparison below would pass even if nothing had been paid.
    EXPECT_GT(coins, 0);
    EXPECT_EQ(profile->money(), before + coins);
    EXPECT_EQ(profile->_data.isFirstLoad, 1);

    // A later start with the same profile gets no second gift.
    engine::GameObject::Destroy(manager->gameObject());
    // Lets the destruction take effect before Instance() is asked for a manager again. The profile
    // manager is left alone and still has isFirstLoad at 1.
    engine::World::Get().StepFrames(1);
    game::GameManager::Instance();
    engine::World::Get().StepFrames(3);
    EXPECT_EQ(profile->money(), before + coins);
    testing_support::ResetEverything();
}
