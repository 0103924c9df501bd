#pragma once
// The base of everything the hero sends at the enemies as a moving or placed object, and the
// hero's own shot: damage and critical numbers, the target, the flight (homing on a live
// target, straight on otherwise), the hit with jumps to further enemies, and the return to
// the keyed pool. Special kinds override the virtual steps and their pool key.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/assets/Reflect.h"
#include "engine/core/ObjectRef.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/hero/PlayerShot.h"
#include "game/core/flow/RunDamageRecord.h"

namespace game {

class EnemyBase;
class PlayerBase;

class BulletBase : public PlayerShot {
public:
    /// Scene units per second; launchers overwrite it with the hero's BTS.
    float mShootSpeed = 10;
    /// Identifies the hero's shot template; its pool key is "bullet_{mId}".
    int32_t mId = 0;
    /// Optional trail, cleared on recycling.
    engine::TrailRenderer* mRender = nullptr;

    /// A shot without a target.
    virtual void InitShootFrom(float damage, float cri, float crf);
    /// A shot at `des`.
    void InitShootFrom(float damage, float cri, float crf, EnemyBase* des) override;
    /// Creation and destruction hooks of the kinds (after and before the base's own work).
    virtual void OnCreate() {}
    virtual void OnRemove() {}
    /// The per-frame step; the base flies the shot.
    virtual void OnUpdate();
    virtual void OnItemEntter(engine::Collider& other);
    virtual void OnItemExit(engine::Collider& other) { (void)other; }
    /// Back to the pool; a second call on an inactive projectile does nothing.
    virtual void RecirclItem();

    float mDamage() const { return _damage; }
    int32_t ShotId() const override { return mId; }
    void SetShootSpeed(float speed) override { mShootSpeed = speed; }

    /// Where this kind's damage is counted in the run's record.
    virtual DamageSource Source() const { return DamageSource::shot; }
    /// The key this projectile returns to; "bullet_{mId}" for the hero's shot.
    virtual std::string PoolKey() const;

    // Read by the kinds and by tests.
    EnemyBase* Target() const { return _des.Get(); }
    int32_t ShootCount() const { return _shootCount; }
    bool IsCanMove() const { return _isCanMove; }
    float CurrentDamage() const { return _currentDamage; }
    bool IsCritical() const { return _isCRD; }

    /// The critical roll and the hit: AttackDamage with the damage after the critical
    /// factor, then the hero's life steal with the same number.
    void DealHit(EnemyBase* enemy, float damage);

    void Awake() final;
    void OnDestroy() final;
    void Update() final;
    void OnTriggerEnter(engine::Collider& other) final { OnItemEntter(other); }
    void OnTriggerExit(engine::Collider& other) final { OnItemExit(other); }

    static void Reflect(engine::Reflector<BulletBase>& r);

protected:
    /// The hero tower of the running level; none outside a battle.
    static PlayerBase* Hero();
    /// Recycling steps shared by every kind, with the kind's key.
    void RecycleTo(const std::string& key);
    /// True in the states that end a projectile (Main, GameFailure, GameSuccess).
    static bool IsEndingState();
    /// True while shots may move (Gameing and not paused).
    static bool IsFlyingState();

    float _damage = 0;
    int32_t _shootCount = 0;
    engine::ObjectRef<EnemyBase> _des;
    float _CRI = 0;
    float _CRF = 0;
    float _dis = std::numeric_limits<float>::max();
    bool _isCanMove = false;
    float _currentDamage = 0;
    bool _isCRD = false;

private:
    void OnRunEnd() { RecirclItem(); }
    bool FindNextTarget(EnemyBase* justHit);
    std::string _key;  // formed once from mId
};

}  // namespace game
