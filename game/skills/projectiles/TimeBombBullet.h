#pragma once
// A time bomb thrown in an arc at one enemy's ground position. It flies ("BombFly"), bursts
// ("Bomb") and hurts, with twice its launch damage, every enemy whose body enters its blast
// volume while the blast lasts; then it goes back to its pool.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tweens.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/skills/projectiles/BulletBase.h"

namespace game {

class TimeBombBullet : public BulletBase {
public:
    /// The bomb launcher's pool key, set when the launcher makes the bomb.
    std::string mKey = "mTimeBombKey";
    /// Plays "BombFly" during the throw and "Bomb" at the blast.
    engine::Animator* mAnimator = nullptr;
    float mFlyTime = 1.0f;
    /// Per-axis factor that places the arc's control point between start and aim.
    engine::Vector3 mCenterPosRate{0.5f, 0.5f, 0.5f};
    engine::Ease mAnimationEase = engine::Ease::Linear;
    /// The blast volume: off while the bomb flies, on from the blast until the bomb ends.
    engine::SphereCollider* mBlast = nullptr;
    /// Seconds the "Bomb" state lasts before the bomb ends itself.
    float mBombTime = 0.6f;

    using BulletBase::InitShootFrom;
    void InitShootFrom(float damage, float cri, float crf, EnemyBase* des) override;
    void OnRemove() override;
    void OnUpdate() override;
    void OnItemEntter(engine::Collider& other) override;
    void RecirclItem() override;
    DamageSource Source() const override { return DamageSource::bomb; }
    std::string PoolKey() const override { return mKey; }

    engine::Vector3 AimPoint() const { return _desPos; }
    engine::Vector3 ControlPoint() const { return _P1; }
    bool IsFlying() const { return _fly.IsActive(); }

    static void Reflect(engine::Reflector<TimeBombBullet>& r);

private:
    void Blast();
    engine::Routine EndAfterBlast();

    engine::Vector3 _desPos{};
    engine::Vector3 _P1{};
    engine::Tween _fly;
};

}  // namespace game
