#pragma once
// A black hole placed in the field: it stands still and swallows every ordinary enemy that
// touches it (bosses and elites pass unharmed), draws the ordinary ones around it in, and
// closes after its effect.
#include <string>

#include "game/battle/enemies/EnemyBase.h"
#include "game/skills/projectiles/BulletBase.h"

namespace game {

class BlackHoleBullet : public BulletBase {
public:
    std::string mKey = "mBlackHoleKey";
    engine::GameObject* mEffect = nullptr;
    /// The swallowing area (its radius comes from the template).
    engine::SphereCollider* mCollider = nullptr;
    /// Seconds the effect lasts; then the hole closes.
    float mLifeTime = 4.0f;
    /// Ordinary enemies within this radius are drawn towards the hole at mPullSpeed.
    float mPullRadius = 0.0f;
    float mPullSpeed = 0.0f;

    using BulletBase::InitShootFrom;
    void InitShootFrom(float damage, float cri, float crf) override;
    void OnItemEntter(engine::Collider& other) override;
    void RecirclItem() override;
    void OnEnable() override;
    void OnUpdate() override;
    DamageSource Source() const override { return DamageSource::blackhole; }
    std::string PoolKey() const override { return mKey; }

    static void Reflect(engine::Reflector<BlackHoleBullet>& r);

private:
    engine::Routine CloseAfterEffect();
};

}  // namespace game
