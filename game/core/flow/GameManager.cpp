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

namespace {
void LogReviewError(engine::ReviewErrorCode code) {
    std::string line = "requestFlowOperation：";
    line += engine::ReviewErrorName(code);
    UtilsLog::LogError(line);
}
}  // namespace

void GameManager::OpenReview() { StartRoutine(BeginOpenReview()); }

// The step results land in a member through a checked reference, so a callback that arrives after
// the manager is gone does nothing; the routine keeps no locals of its own across its waits.
engine::Routine GameManager::BeginOpenReview() {
    _reviewStep = ReviewStep{};
    engine::ObjectRef<GameManager> self(this);
    engine::ReviewPrompt::Get().RequestReviewFlow(
        [self](engine::ReviewErrorCode code, std::optional<engine::ReviewInfo> info) {
            if (GameManager* gm = self.Get()) gm->_reviewStep = ReviewStep{true, code, info};
        });
    co_await engine::Wait::Until([this] { return _reviewStep.done; });
    if (_reviewStep.code == engine::ReviewErrorCode::NoError && _reviewStep.info) {
        _reviewInfo = _reviewStep.info;
        _reviewStep = ReviewStep{};
        engine::ReviewPrompt::Get().LaunchReviewFlow(*_reviewInfo, [self](engine::ReviewErrorCode code) {
            if (GameManager* gm = self.Get()) gm->_reviewStep = ReviewStep{true, code, std::nullopt};
        });
        co_await engine::Wait::Until([this] { return _reviewStep.done; });
        _reviewInfo.reset();
        if (_reviewStep.code == engine::ReviewErrorCode::NoError)
            UserInfoManager::Instance()->_data.isOpenReview = true;
        else
            LogReviewError(_reviewStep.code);
    } else {
        LogReviewError(_reviewStep.code);
    }
}

void GameManager::Reflect(engine::Reflector<GameManager>& r) { r.Field("isPauseGame", &GameManager::isPauseGame); }

}  // namespace game

SW_COMPONENT(game::GameManager)
