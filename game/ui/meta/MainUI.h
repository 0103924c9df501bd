#pragma once
// The main menu between battles. Opened by the game flow's Main state with a flag that is true
// when the run that just ended unlocked a new scene; each opening refreshes its panels.
#include <any>

#include "game/core/ui/UIBase.h"

namespace game {

class MainPlay;

class MainUI : public UIBase {
public:
    /// The play panel.
    MainPlay* ui_PlayView = nullptr;
    /// A new scene was unlocked by the run that just ended.
    bool _isNew = false;

    void OnOpen(UIType _type, std::any userData) override;
    void RefreshUI();

    static void Reflect(engine::Reflector<MainUI>& r);
};

}  // namespace game
