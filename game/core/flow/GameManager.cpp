#include "game/core/flow/GameManager.h"

#include "engine/core/ObjectRef.h"
#include "engine/core/Time.h"
#include "game/core/config/ConfigTables.h"
#include "game/core/profile/UserInfoManager.h"

namespace game {

void GameManager::SetGameState(GameType type, bool /*isSuccess*/, bool /*isUnlock*/) {
    _gameType = type;
    switch (type) {
        case GameType::Gameing:
            RestartGame();
            break;
        default:
            // The other states' entry actions belong to the battle flow.
            break;
    }
}

void GameManager::PauseGame() {
    engine::Time::SetTimeScale(0);
    isPauseGame = true;
}

void GameManager::RestartGame() {
    engine::Time::SetTimeScale(UserInfoManager::Instance()->_data.TimeScale());
    isPauseGame = false;
}

void GameManager::Start() {
    engine::ObjectRef<GameManager> self(this);
    ConfigTables::RequestGameConfig([self](GameConfigBean config, const std::vector<std::string>&) {
        GameManager* manager = self.Get();
        if (!manager) return;
        manager->_gameInitBean = std::move(config);
        UserInfoManager* profile = UserInfoManager::Instance();
        if (profile->_data.isFirstLoad == 0) {
            profile->AddMoney(manager->_gameInitBean->FirstLauncherMoney);
            profile->_data.isFirstLoad = 1;
        }
    });
}

void GameManager::Reflect(engine::Reflector<GameManager>& r) { r.Field("isPauseGame", &GameManager::isPauseGame); }

}  // namespace game

SW_COMPONENT(game::GameManager)
