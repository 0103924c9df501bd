/*
 * Shows three switches whose state lives in the sound manager, not in this screen. A press flips
 * the setting there, and Refresh then redraws the switches from what the manager reports, so the
 * picture cannot drift from the setting. Refresh also runs on each opening, which picks up changes
 * made elsewhere.
 */
#include "game/ui/meta/SettingUI.h"

#include <string>

#include "engine/assets/Reflect.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/fx/SoundsManger.h"
#include "game/ui/SettingSwitch.h"

namespace game {

void SettingUI::OnOpen(UIType _type, std::any userData) {
    UIBase::OnOpen(_type, userData);
    Refresh();
}

void SettingUI::Refresh() {
    if (ui_VersionText) ui_VersionText->SetText("GAME VERSION: " + engine::Application::version());
    // The version text is set before this test, so it appears even without a sound manager; the
    // switches then keep their look.
    if (!SoundsManger::HasInstance()) return;
    const SoundsManger* sound = SoundsManger::Instance();
    ShowSwitch(ui_SoundBtn, sound->EnableSound());
    ShowSwitch(ui_MusicBtn, sound->EnableMusic());
    ShowSwitch(ui_ShakeBtn, sound->EnableShake());
}

void SettingUI::OnButtonClick(engine::ui::Button* item) {
    if (item == ui_Close) {
        Close();
        // Leaves before the redraw, which a closing screen does not need.
        return;
    }
    if (SoundsManger::HasInstance()) {
        SoundsManger* sound = SoundsManger::Instance();
        // EnableSound without an argument reads the setting and with one writes it, so the line
        // stores the opposite of the current value. Music and shake work alike.
        if (item == ui_SoundBtn) sound->EnableSound(!sound->EnableSound());
        else if (item == ui_MusicBtn) sound->EnableMusic(!sound->EnableMusic());
        else if (item == ui_ShakeBtn) sound->EnableShake(!sound->EnableShake());
    }
    Refresh();
}

void SettingUI::Update() {
    // Back on a phone, Escape on a keyboard: the way out a player expects from a dialog.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::Back)) Close();
}

void SettingUI::Reflect(engine::Reflector<SettingUI>& r) {
    r.Base<UIBase>()
        .Field("ui_SoundBtn", &SettingUI::ui_SoundBtn)
        .Field("ui_MusicBtn", &SettingUI::ui_MusicBtn)
        .Field("ui_ShakeBtn", &SettingUI::ui_ShakeBtn)
        .Field("ui_Close", &SettingUI::ui_Close)
        .Field("ui_VersionText", &SettingUI::ui_VersionText);
}

}  // namespace game

SW_COMPONENT(game::SettingUI)
