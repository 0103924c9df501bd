#pragma once
// The diamond store screen: the diamond packs of the shop table, reached from the "not enough
// diamonds" prompt anywhere in the game.
#include <vector>

#include "game/core/ui/UIBase.h"

namespace engine::ui {
class Button;
}

namespace game {

class MainStoreItem;
struct shopBean;

class NormalStoreUI : public UIBase {
public:
    std::vector<MainStoreItem*> mGemsItems;
    std::vector<const shopBean*> _gemsBeans;
    engine::ui::Button* ui_Close = nullptr;

    void OnOpen(UIType _type, std::any userData) override;
    void OnButtonClick(engine::ui::Button* item) override;

    static void Reflect(engine::Reflector<NormalStoreUI>& r);
};

}  // namespace game
