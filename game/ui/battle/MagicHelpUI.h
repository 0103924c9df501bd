#pragma once
// The spell book opened from the HUD: the shapes that cast spells, their effects and costs.
// Game time stops while it is open; Resume goes back to the battle.
#include <any>

#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
}

namespace game {

class MagicHelpUI : public UIBase {
public:
    engine::ui::Button* ui_Resume = nullptr;

    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;

    static void Reflect(engine::Reflector<MagicHelpUI>& r);
};

}  // namespace game
