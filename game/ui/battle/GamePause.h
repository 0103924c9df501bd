#pragma once
// The pause screen opened from the battle HUD: game time stops while it is open; it resumes
// the run or leaves it for the main menu, paying out the purse. (The picked-card icons and the
// sound switches come with the rest of the battle screens.)
#include <any>

#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
}

namespace game {

class GamePause : public UIBase {
public:
    engine::ui::Button* ui_Resume = nullptr;
    engine::ui::Button* ui_BackToGame = nullptr;
    /// Leaves the run.
    engine::ui::Button* ui_Back = nullptr;

    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;

    static void Reflect(engine::Reflector<GamePause>& r);
};

}  // namespace game
