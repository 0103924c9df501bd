#include "game/core/flow/Launcher.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Reflect.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/config/LevelManager.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/config/developManager.h"
#include "game/core/config/shopManager.h"
#include "game/core/flow/DataManager.h"
#include "game/core/flow/GameManager.h"
#include "game/core/flow/LocalReviewPrompt.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/fx/SoundsManger.h"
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

void AddGuideToState(nlohmann::ordered_json& state) {
    if (!GameManager::HasInstance()) return;
    const GameManager* gm = GameManager::Instance();
    state["guide"] = {{"on", gm->mIsOnGuide}, {"id", gm->mLastGuideId}};
}

// What the local review prompt was asked, while no platform prompt stands behind it (the
// services, made later in the boot, replace this part with the platform prompt's).
void AddLocalReviewToState(nlohmann::ordered_json& state) {
    state["review"] = {{"requests", LocalReviewPrompt::requests}, {"launches", LocalReviewPrompt::launches}};
}

}  // namespace

void Launcher::Boot(const BootOptions& options) {
    LayerInfo::DefineGameLayers();
    if (options.seed) RandomUtil::Seed(*options.seed);
    // The state answer reads: frame and time, game flow, open screens, profile; the battle's
    // part is added by whoever can see the battle (the program).
    engine::Console& console = engine::Console::Get();
    console.AddStateContributor("gameFlow", AddGameFlowToState);
    RegisterScreenConsoleCommands();
    console.AddStateContributor("guide", AddGuideToState);
    console.AddStateContributor("profile", AddProfileToState);
    console.AddStateContributor("review", AddLocalReviewToState);
    engine::GameObject::Create("Launcher")->AddComponent<Launcher>();
}

void Launcher::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    SoundsManger::Instance();
    engine::Tweens::SetCapacity(1500, 50);
    StartRoutine(CheckAllAssetsLoad());
}

engine::Routine Launcher::CheckAllAssetsLoad() {
    // No scene to wait for: the loading screen stays its default time.
    UIManager::Instance()->ShowUI(UIType::LoginUI, false);
    DataManager::InitAllData();
    EffectManager::instance();
    while (!UserInfoManager::Instance()->isInit) co_await engine::Wait::NextFrame();
    UserInfoManager::Instance()->partners.showNotice = [](const std::string& notice) {
        if (UIManager::HasInstance()) UIManager::Instance()->ShowNotice(notice);
    };
    // A save that could be neither read nor kept aside is left alone; the player hears why
    // nothing of this session will stay.
    if (!UserInfoManager::Instance()->savingOff().empty()) UIManager::Instance()->ShowNotice(UserInfoManager::kSavingOffNotice);
    while (!LevelManager::Instance()->isLoadSuccess) co_await engine::Wait::NextFrame();
    while (!developManager::Instance()->isLoadSuccess) co_await engine::Wait::NextFrame();
    while (!shopManager::Instance()->isLoadSuccess) co_await engine::Wait::NextFrame();
    KeepSavedLevelsInScenes();
    UIManager::Instance()->ShowUI(UIType::DamageUI);
    UIManager::Instance()->ShowUI(UIType::CoineAndDiamondFlyUI);
    GameManager::Instance()->SetGameState(GameType::Main, false, false);
    _booted = true;
}

void Launcher::KeepSavedLevelsInScenes() {
    // The scene table was asked for with the others and is in by now when it loads at all.
    if (!SceneinfoManager::Exists() || !SceneinfoManager::InstanceWithoutLoading()->isLoadSuccess) return;
    std::vector<int32_t> levels;
    for (const SceneinfoBean& scene : SceneinfoManager::InstanceWithoutLoading()->GetAllData())
        levels.push_back(scene.End - scene.Star + 1);
    UserInfoManager::Instance()->KeepLevelsInScenes(levels);
}

void Launcher::Reflect(engine::Reflector<Launcher>&) {}

}  // namespace game

SW_COMPONENT(game::Launcher)
