#include "game/ui/meta/MainUI.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "game/core/util/UtilsLog.h"
#include "game/ui/meta/MainPlay.h"

namespace game {

void MainUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    if (const bool* flag = std::any_cast<bool>(&userData)) {
        _isNew = *flag;
    } else {
        if (userData.has_value()) engine::Log::Warning("{}", "MainUI: user data is not a flag; no new scene is offered");
        _isNew = false;
    }
    RefreshUI();
}

void MainUI::RefreshUI() {
    if (!ui_PlayView) return;
    if (_isNew) ui_PlayView->SetSceneViewSelect();
    ui_PlayView->RefresUI();
}

void MainUI::Reflect(engine::Reflector<MainUI>& r) { r.Base<UIBase>().Field("ui_PlayView", &MainUI::ui_PlayView); }

}  // namespace game

SW_COMPONENT(game::MainUI)
