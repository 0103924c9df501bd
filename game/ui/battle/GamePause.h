#pragma once
// The pause screen opened from the battle HUD: game time stops while it is open. It shows the
// cards picked in this run, switches sound, music and vibration, and resumes the run or leaves
// it for the main menu, paying out the purse.
#include <any>
#include <vector>

#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
}

namespace game {

class GamePauseItem;

class GamePause : public UIBase {
public:
    engine::ui::Button* ui_Resume = nullptr;
    engine::ui::Button* ui_BackToGame = nullptr;
    /// Leaves the run.
    engine::ui::Button* ui_Back = nullptr;
    engine::ui::Button* ui_SoundBtn = nullptr;
    engine::ui::Button* ui_MusicBtn = nullptr;
    engine::ui::Button* ui_ShakeBtn = nullptr;
    /// The picked-card icon template (inactive).
    GamePauseItem* mDefaultItem = nullptr;
    /// The icons made so far, reused on every opening.
    std::vector<GamePauseItem*> _items;

    /// Icons a row holds, and the distance between two icons.
    static constexpr int kPerRow = 6;
    static constexpr float kSpacing = 140.0f;

    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;
    /// The card icons and the switch pictures, from the run and the sound manager.
    void Refresh();

    void Awake() override;
    static void Reflect(engine::Reflector<GamePause>& r);
};

}  // namespace game
