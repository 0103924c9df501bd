#pragma once
// A rain of arrows on a circle around the target: a full hit on every enemy that walks in,
// then a share of the damage on every tick to the enemies inside, for a few seconds.
#include <string>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/skills/projectiles/BulletBase.h"

namespace game {

class ArrowShowerBullet : public BulletBase {
public:
    std::string mKey = "mArrowShowerKey";
    /// The shower's look.
    engine::GameObject* mEffect = nullptr;
    /// The area; its radius is the hero's ASR at launch.
    engine::SphereCollider* mCollider = nullptr;
    float mAttackBetween = 0.3f;
    float mAttackTime = 3.0f;
    float mDamageRate = 0.5f;
    /// Parts of the look scaled with the area.
    std::vector<engine::Transform*> mEffects;
    float mEffectScaleRate = 1.1f;

    using BulletBase::InitShootFrom;
    void InitShootFrom(float damage, float cri, float crf, EnemyBase* des) override;
    void OnCreate() override;
    void OnRemove() override;
    void OnUpdate() override;
    void OnItemEntter(engine::Collider& other) override;
    void OnItemExit(engine::Collider& other) override;
    void RecirclItem() override;
    DamageSource Source() const override { return DamageSource::shower; }
    std::string PoolKey() const override { return mKey; }

    size_t ItemCount() const { return _items.size(); }
    float Age() const { return _cd; }

    static void Reflect(engine::Reflector<ArrowShowerBullet>& r);

private:
    void OnEnemyDead(EnemyBase& enemy);
    void Remove(EnemyBase* enemy);

    std::vector<engine::ObjectRef<EnemyBase>> _items;
    float _cd = 0;
    float _slcd = 0;
};

}  // namespace game
