#include "game/ui/battle/GamePause.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/flow/GameManager.h"

namespace game {

void GamePause::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    engine::Time::SetTimeScale(0);
    GameManager::Instance()->isPauseGame = true;
}

void GamePause::OnButtonClick(engine::ui::Button* item) {
    if (!item) return;
    if (item == ui_Resume || item == ui_BackToGame) {
        Close();
        GameManager::Instance()->RestartGame();
    } else if (item == ui_Back) {
        Close();
        GameManager::Instance()->BackToMain();
    }
}

void GamePause::Reflect(engine::Reflector<GamePause>& r) {
    r.Base<UIBase>()
        .Field("ui_Resume", &GamePause::ui_Resume)
        .Field("ui_BackToGame", &GamePause::ui_BackToGame)
        .Field("ui_Back", &GamePause::ui_Back);
}

}  // namespace game

SW_COMPONENT(game::GamePause)
