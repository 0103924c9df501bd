/*
 * Stops game time and marks the game paused on opening; a click on ui_Resume closes the screen and
 * then calls RestartGame.
 */
#include "game/ui/battle/MagicHelpUI.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/flow/GameManager.h"

namespace game {

void MagicHelpUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    engine::Time::SetTimeScale(0);
    GameManager::Instance()->isPauseGame = true;
}

void MagicHelpUI::OnButtonClick(engine::ui::Button* item) {
    // The null test comes first, or a null item would match an unbound ui_Resume.
    if (!item || item != ui_Resume) return;
    Close();
    GameManager::Instance()->RestartGame();
}

void MagicHelpUI::Reflect(engine::Reflector<MagicHelpUI>& r) {
    r.Base<UIBase>().Field("ui_Resume", &MagicHelpUI::ui_Resume);
}

}  // namespace game

SW_COMPONENT(game::MagicHelpUI)
