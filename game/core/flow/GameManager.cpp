#include "game/core/flow/GameManager.h"

#include "engine/core/ObjectRef.h"
#include "engine/core/Time.h"
#include "game/core/config/ConfigTables.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/UtilsLog.h"

#include <memory>
#include <string>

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

void GameManager::OpenReview() { StartRoutine(BeginOpenReview()); }

engine::Routine GameManager::BeginOpenReview() {
    engine::ReviewPrompt& review = engine::ReviewPrompt::Get();
    struct Step {
        bool done = false;
        engine::ReviewErrorCode code = engine::ReviewErrorCode::NoError;
        std::optional<engine::ReviewInfo> info;
    };
    // Shared with the callbacks: the routine may be stopped (the object destroyed) before they run.
    auto request = std::make_shared<Step>();
    review.RequestReviewFlow([request](engine::ReviewErrorCode code, std::optional<engine::ReviewInfo> info) {
        request->done = true;
        request->code = code;
        request->info = info;
    });
    co_await engine::Wait::Until([request] { return request->done; });
    if (request->code != engine::ReviewErrorCode::NoError || !request->info) {
        UtilsLog::LogError(std::string("requestFlowOperation：") + engine::ReviewErrorName(request->code));
        co_return;
    }
    _reviewInfo = request->info;
    auto launch = std::make_shared<Step>();
    review.LaunchReviewFlow(*_reviewInfo, [launch](engine::ReviewErrorCode code) {
        launch->done = true;
        launch->code = code;
    });
    co_await engine::Wait::Until([launch] { return launch->done; });
    _reviewInfo.reset();
    if (launch->code == engine::ReviewErrorCode::NoError)
        UserInfoManager::Instance()->_data.isOpenReview = true;
    else
        UtilsLog::LogError(std::string("requestFlowOperation：") + engine::ReviewErrorName(launch->code));
}

void GameManager::Reflect(engine::Reflector<GameManager>& r) { r.Field("isPauseGame", &GameManager::isPauseGame); }

}  // namespace game

SW_COMPONENT(game::GameManager)
