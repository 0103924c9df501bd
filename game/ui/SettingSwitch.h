#pragma once
// The on/off art of a settings switch (sound, music, vibration), shared by the settings screen
// and the pause screen.
namespace engine::ui {
class Button;
}

namespace game {

/// Shows `button`'s switch as on or off; a missing button or image is left alone.
void ShowSwitch(engine::ui::Button* button, bool on);

}  // namespace game
