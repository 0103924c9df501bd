#include "game/ui/SettingSwitch.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/assets/AddressPathConfig.h"

namespace game {

void ShowSwitch(engine::ui::Button* button, bool on) {
    if (!button) return;
    auto* image = button->gameObject()->GetComponent<engine::ui::Image>();
    if (!image) return;
    const std::string address =
        AddressPathConfig::MainTexturePath + (on ? "[Setting_button_on]" : "[Setting_button_off]");
    // Kept at its laid-out size: the switch art is wider than a native-size image would sit.
    image->SetSprite(std::string_view(address));
}

}  // namespace game
