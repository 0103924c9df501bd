#pragma once
// The "not enough diamonds" prompt, opened by the profile whenever a diamond price is not
// covered; Buy leads to the diamond store.
#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
}

namespace game {

class GemsUI : public UIBase {
public:
    engine::ui::Button* ui_Close = nullptr;
    engine::ui::Button* ui_Buy = nullptr;

    void OnButtonClick(engine::ui::Button* item) override;

    static void Reflect(engine::Reflector<GemsUI>& r);
};

}  // namespace game
