#pragma once
// The tuning asset as the menus read it: the loaded one, or its defaults while it is on its way.
#include "game/core/config/GameConfigBean.h"

namespace game {

class MenuTuning {
public:
    static const GameConfigBean& Get();
    /// "Assets/…/MainUI.spriteatlas[name]".
    static std::string Sprite(const std::string& name);
};

}  // namespace game
