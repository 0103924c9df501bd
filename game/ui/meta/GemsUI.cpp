/*
 * Closes the prompt on either button; the buy button first asks UIManager for NormalStoreUI, so
 * the store is already requested when the prompt goes away.
 */
#include "game/ui/meta/GemsUI.h"

#include "engine/assets/Reflect.h"
#include "engine/ui/Button.h"
#include "game/core/ui/UIManager.h"

namespace game {

void GemsUI::OnButtonClick(engine::ui::Button* item) {
    if (item == ui_Buy) {
        UIManager::Instance()->ShowUI<UIBase>(UIType::NormalStoreUI);
        Close();
    } else if (item == ui_Close) {
        Close();
    }
}

void GemsUI::Reflect(engine::Reflector<GemsUI>& r) {
    r.Base<UIBase>().Field("ui_Close", &GemsUI::ui_Close).Field("ui_Buy", &GemsUI::ui_Buy);
}

}  // namespace game

SW_COMPONENT(game::GemsUI)
