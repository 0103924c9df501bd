#pragma once
// The diamond counter of the menu: the diamonds held, kept up to date, and a press that opens
// the store.
#include <cstdint>

#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MianDiamondArea : public UIViewBase {
public:
    engine::ui::Text* ui_AmountText = nullptr;
    engine::ui::Image* ui_Icon = nullptr;
    engine::ui::Button* ui_Btn = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnButtonClick(engine::ui::Button* item) override;
    void OnDiamondChanged(int32_t diamonds);

    static void Reflect(engine::Reflector<MianDiamondArea>& r);
};

}  // namespace game
