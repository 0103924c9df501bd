#pragma once
// The menu's diamond counter: the player's diamonds, kept up to date, and the icon rewards fly to.
#include <cstdint>

#include "game/core/ui/UIViewBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class MianDiamondArea : public UIViewBase {
public:
    engine::ui::Image* ui_Icon = nullptr;
    engine::ui::Text* ui_Count = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    static void Reflect(engine::Reflector<MianDiamondArea>& r);

private:
    void OnDiamondChanged(int32_t diamonds);
};

}  // namespace game
