#pragma once
// What the tower needs of its main shot. The shot's own behaviour (flight, homing, hits,
// jumps, recycling) lives with the projectiles; the tower only places one, gives it its
// numbers and lets it go, so the battle code never depends on the projectile code.
#include <cstdint>

#include "game/core/util/BaseBehaviour.h"

namespace game {

class EnemyBase;

class PlayerShot : public BaseBehaviour {
public:
    /// Identifies the hero's shot template; the pool keys are formed from it.
    virtual int32_t ShotId() const = 0;
    /// Flight speed in scene units per second.
    virtual void SetShootSpeed(float speed) = 0;
    /// Arms the shot at `des` (none: straight on) with its damage and critical numbers.
    virtual void InitShootFrom(float damage, float cri, float crf, EnemyBase* des) = 0;
};

}  // namespace game
