/*
 * Watches F1 and toggles the developer panel, going through UIManager when the panel isn't already
 * active.
 */
#include "game/ui/battle/DebugPanelKey.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/ui/UICache.h"
#include "game/core/ui/UIManager.h"
#include "game/ui/battle/DebugUI.h"

namespace game {

void DebugPanelKey::Install() {
    engine::GameObject* go = engine::GameObject::Create("DebugPanelKey");
    // Keeps the watcher alive across scene loads.
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<DebugPanelKey>();
}

void DebugPanelKey::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::F1)) return;
    UIManager* ui = UIManager::Instance();
    UICache* cache = ui->GetUI(UIType::DebugUI);
    // Stays null while the panel has no cached instance, which leads on to ShowUI below.
    auto* panel = cache && cache->UI() ? dynamic_cast<DebugUI*>(cache->UI()) : nullptr;
    if (panel && panel->_isOnShow) {
        panel->Hidden();
        return;
    }
    if (panel && panel->gameObject()->activeInHierarchy()) {
        panel->Show();  // pressed again while it was fading out
        return;
    }
    ui->ShowUI(UIType::DebugUI);
}

}  // namespace game

