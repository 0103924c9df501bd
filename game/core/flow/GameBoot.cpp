#include "game/core/flow/GameBoot.h"

#include <nlohmann/json.hpp>

#include "engine/console/Console.h"
#include "engine/core/Time.h"
#include "game/core/flow/DataManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/profile/UserInfoSaveCodec.h"
#include "game/core/ui/ScreenConsoleCommands.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/EnumExtentions.h"
#include "game/core/util/LayerInfo.h"
#include "game/core/util/RandomUtil.h"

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

void AddGameFlowToState(nlohmann::ordered_json& state) {
    if (!GameManager::HasInstance()) return;
    GameManager* gm = GameManager::Instance();
    state["gameType"] = std::string(EnumNames<GameType>::Name(gm->currentGameType()));
    state["paused"] = gm->isPauseGame;
}

}  // namespace

void Boot(const BootOptions& options) {
    LayerInfo::DefineGameLayers();
    if (options.seed) RandomUtil::Seed(*options.seed);
    DataManager::InitAllData();
    // The state answer reads: frame and time, game flow, open screens, profile, battle.
    engine::Console& console = engine::Console::Get();
    console.AddStateContributor("gameFlow", AddGameFlowToState);
    RegisterScreenConsoleCommands();
    console.AddStateContributor("profile", AddProfileToState);
    // No battle scene is loaded until the battle exists.
    console.AddStateContributor("battle", [](nlohmann::ordered_json& state) { state["battle"] = nullptr; });
    // The loading screen covers the start; with nothing to wait for it stays its default time.
    UIManager::Instance()->ShowUI<UIBase>(UIType::LoginUI, false);
    // A save that could be neither read nor kept aside is left alone; the player hears why
    // nothing of this session will stay.
    if (!UserInfoManager::Instance()->savingOff().empty()) UIManager::Instance()->ShowNotice(UserInfoManager::kSavingOffNotice);
}

}  // namespace game
