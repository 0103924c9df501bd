#pragma once
// An arrow of the ring volley: flies straight out from the tower and ends at its first enemy
// or on the ground; it never jumps.
#include <string>

#include "game/battle/enemies/EnemyBase.h"
#include "game/skills/projectiles/BulletBase.h"

namespace game {

class TowerBullet : public BulletBase {
public:
    /// The ring launcher's pool key, set when the launcher makes the arrow.
    std::string mKey = "SkillArrw";

    void OnItemEntter(engine::Collider& other) override;
    void RecirclItem() override;
    DamageSource Source() const override { return DamageSource::ring; }
    std::string PoolKey() const override { return mKey; }

    static void Reflect(engine::Reflector<TowerBullet>& r);
};

}  // namespace game
