#pragma once
// An enemy that, on the first hit of each life, vanishes and reappears somewhere on a ring
// around the field's centre, facing the tower.
#include "engine/math/Vector.h"
#include "game/battle/enemies/EnemyBase.h"

namespace game {

class EnemyBlink : public EnemyBase {
public:
    /// Inner and outer radius of the ring it blinks to.
    engine::Vector2 mBlinkRange{3, 6};
    engine::GameObject* mBlinkEffect = nullptr;

    bool hasBlinked() const { return _isBlinked; }

    void UpdateData() override;
    void AttackDamage(float damage, bool isKill, int mEffectType, bool isCR) override;

    static void Reflect(engine::Reflector<EnemyBlink>& r);

private:
    bool _isBlinked = false;
};

}  // namespace game
