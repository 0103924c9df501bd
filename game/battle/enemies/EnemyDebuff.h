#pragma once
// A standing enemy that never walks: from where it is placed it attacks at once, and while it
// lives it bleeds the hero (HeroBleed) or speeds every other enemy up (EnemyAddSpeed). Slows do
// not touch it.
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/enemies/EnemyDebuffType.h"

namespace game {

class EnemyDebuff : public EnemyBase {
public:
    EnemyDebuffType mCurrentType = EnemyDebuffType::HeroBleed;
    /// Extra speed given to every enemy by an EnemyAddSpeed kind (0.5: half as fast again).
    float mDebuffRate = 0.5f;

    void SetDes(engine::Transform* des) override;
    void AttackDamage(float damage, bool isKill, int mEffectType, bool isCR) override;
    void Update() override {}
    void UpdateSpeed(bool, bool) override {}
    void OnItemEnter(engine::Collider&) override {}
    void OnItemExit(engine::Collider&) override {}

    static void Reflect(engine::Reflector<EnemyDebuff>& r);

protected:
    bool DelaysFirstAttack() const override { return false; }
    engine::Routine CheckReactionAnimationEnd() override;
};

}  // namespace game
