#pragma once
// The store panel of the main menu: chests (the video chest first, then the diamond chests),
// coin packs bought with diamonds and diamond packs, each entry filled from its shop row.
#include <vector>

#include "game/core/ui/UIViewBase.h"

namespace game {

class MainStoreItem;
struct shopBean;

class MainStore : public UIViewBase {
public:
    std::vector<MainStoreItem*> mBoxItems;
    std::vector<MainStoreItem*> mGoldItems;
    std::vector<MainStoreItem*> mGemsItems;
    std::vector<const shopBean*> _boxBeans;
    std::vector<const shopBean*> _goldBeans;
    std::vector<const shopBean*> _gemsBeans;

    void OnOpen() override;
    void Awake() override;
    void OnDestroy() override;
    void RefreshUI();
    void OnDiamondChange(int32_t);

    static void Reflect(engine::Reflector<MainStore>& r);

private:
    bool _sorted = false;
};

}  // namespace game
