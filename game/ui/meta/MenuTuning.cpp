#include "game/ui/meta/MenuTuning.h"

#include "game/core/assets/AddressPathConfig.h"
#include "game/core/flow/GameManager.h"

namespace game {

const GameConfigBean& MenuTuning::Get() {
    static const GameConfigBean defaults = [] {
        GameConfigBean b;
        // The shipped stage prices, for a menu opened before the tuning asset arrives.
        if (b.mUpgradeUnlockMoney.empty()) b.mUpgradeUnlockMoney = {200, 800, 1500};
        return b;
    }();
    if (GameManager::HasInstance())
        if (const GameConfigBean* loaded = GameManager::Instance()->GameConfig()) return *loaded;
    return defaults;
}

std::string MenuTuning::Sprite(const std::string& name) {
    return AddressPathConfig::MainTexturePath + "[" + name + "]";
}

}  // namespace game
