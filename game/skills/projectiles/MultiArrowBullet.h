#pragma once
// A side arrow fired beside every hero shot: flies straight and jumps between enemies by the
// hero shot's rule.
#include <string>

#include "game/battle/enemies/EnemyBase.h"
#include "game/skills/projectiles/BulletBase.h"

namespace game {

class MultiArrowBullet : public BulletBase {
public:
    /// The side-arrow launcher's pool key, set when the launcher makes the arrow.
    std::string mKey = "MultiArrowBullet";

    void RecirclItem() override;
    DamageSource Source() const override { return DamageSource::side; }
    std::string PoolKey() const override { return mKey; }

    static void Reflect(engine::Reflector<MultiArrowBullet>& r);
};

}  // namespace game
