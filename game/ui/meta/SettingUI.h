#pragma once
// The settings screen: sound, music and vibration switches (kept by the sound manager in the
// preference store) and the game's version.
#include <any>

#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class SettingUI : public UIBase {
public:
    engine::ui::Button* ui_SoundBtn = nullptr;
    engine::ui::Button* ui_MusicBtn = nullptr;
    engine::ui::Button* ui_ShakeBtn = nullptr;
    engine::ui::Button* ui_Close = nullptr;
    engine::ui::Text* ui_VersionText = nullptr;

    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;
    void Update() override;

    static void Reflect(engine::Reflector<SettingUI>& r);

private:
    void Refresh();
};

}  // namespace game
