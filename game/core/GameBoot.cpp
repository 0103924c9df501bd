#include "game/core/GameBoot.h"

#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "game/core/DataManager.h"
#include "game/core/LayerInfo.h"
#include "game/core/LoginUI.h"
#include "game/core/RandomUtil.h"
#include "game/core/ScreenConsoleCommands.h"
#include "game/core/UIManager.h"
#include "game/core/UserInfoManager.h"
#include "game/core/UserInfoSaveCodec.h"

namespace game {

namespace {

void AddProfileToState(nlohmann::ordered_json& state) {
    // Reading Instance() here would make a manager (and read the save) just to answer.
    if (!UserInfoManager::HasInstance()) {
        state["profile"] = nullptr;
        return;
    }
    // Exactly the text a save would write, so what automation sees is what lands on disk.
    const std::string text = UserInfoSaveCodec::Write(UserInfoManager::Instance()->_data);
    state["profile"] = nlohmann::ordered_json::parse(text, nullptr, false);
}

}  // namespace

void Boot(const BootOptions& options) {
    LayerInfo::DefineGameLayers();
    if (options.seed) RandomUtil::Seed(*options.seed);
    DataManager::InitAllData();
    engine::Console::Get().AddStateContributor("profile", AddProfileToState);
    // The loading screen covers the start; with nothing to wait for it stays its default time.
    UIManager::Instance()->ShowUI<LoginUI>(UIType::LoginUI, false);
    RegisterScreenConsoleCommands();
}

}  // namespace game
