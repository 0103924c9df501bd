#pragma once
// The play panel of the main menu: the scene shown and the Play button that starts a run on it.
#include <cstdint>

#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class MainPlay : public UIViewBase {
public:
    /// Starts a run.
    engine::ui::Button* ui_Play = nullptr;
    /// Carousel arrows: the scene before and after the one shown.
    engine::ui::Button* ui_Left = nullptr;
    engine::ui::Button* ui_Right = nullptr;
    /// The scene's name and the best level reached in it.
    engine::ui::Text* ui_Name = nullptr;
    engine::ui::Text* ui_Level = nullptr;
    /// Index of the scene shown.
    int32_t mSelecetIdx = 0;
    /// The starting scene was chosen once; later refreshes keep the player's choice.
    bool _isFirst = false;

    void RefresUI();
    /// After a scene unlock: shows the newly unlocked scene.
    void SetSceneViewSelect();
    /// The panel now shows scene `p`.
    void OnItemChange(int32_t p);
    void OnButtonClick(engine::ui::Button* item) override;

    static void Reflect(engine::Reflector<MainPlay>& r);
};

}  // namespace game
