#pragma once
// Sends a reward to the purse. With the flight overlay listening, the coins or diamonds fly
// there from `from` and the overlay credits them when the first icon lands; without it (a menu
// shown on its own, tools, tests) they are credited at once, so a reward is never lost.
#include <cstdint>

#include "engine/math/Vector.h"

namespace game {

class RewardFlight {
public:
    static void Send(int32_t amount, bool isCoins, engine::Vector3 from, bool bigBurst);
};

}  // namespace game
