/*
 * Pays a reward in one of two ways: it raises the flight event when something listens, or else
 * adds the amount to the profile directly.
 */
#include "game/ui/meta/RewardFlight.h"

#include "game/core/flow/GameEvent.h"
#include "game/core/profile/UserInfoManager.h"

namespace game {

void RewardFlight::Send(int32_t amount, bool isCoins, engine::Vector3 from, bool bigBurst) {
    if (!GameEvent::OnGetCoinOrDiamondKey.Empty()) {
        CoinOrDiamondKey key;
        key.amount = amount;
        key.isCoin = isCoins;
        key.startPos = from;
        key.bigBurst = bigBurst;
        GameEvent::OnGetCoinOrDiamondKey.Raise(key);
        // The listener does the crediting; going on would pay the reward twice.
        return;
    }
    UserInfoManager* profile = UserInfoManager::Instance();
    if (isCoins)
        profile->AddMoney(amount);
    else
        profile->AddDiamond(amount);
}

}  // namespace game
