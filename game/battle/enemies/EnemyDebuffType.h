#pragma once
// What a standing debuff enemy does while it lives.
#include <cstdint>

#include "engine/assets/Reflect.h"

namespace game {

enum class EnemyDebuffType : int32_t {
    HeroBleed = 0,      // the hero loses health periodically
    EnemyAddSpeed = 1,  // every enemy walks faster
};

SW_ENUM(EnemyDebuffType, {{EnemyDebuffType::HeroBleed, "HeroBleed"},
                          {EnemyDebuffType::EnemyAddSpeed, "EnemyAddSpeed"}})

}  // namespace game
