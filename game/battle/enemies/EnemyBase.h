#pragma once
// An enemy: walks to the hero tower on its steering agent, attacks it in melee or with homing
// shots, reacts to hits, can be slowed, and dies with an animation. Every weapon of the hero
// hurts it through AttackDamage (or BlackHoleKill). Pooled: the spawner takes it from the pool,
// places it and calls SetDes; after OnEnemyDead the spawner puts it back.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "game/core/config/MonsterBean.h"
#include "game/core/config/LevelBean.h"
#include "game/core/util/BaseBehaviour.h"
#include "game/core/util/BufferPoolDelegate.h"

namespace engine {
template <class T>
class Reflector;
class Animator;
class Collider;
class GameObject;
class NavAgent;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class EnemyBulletBase;
class PlayerBase;

/// How a hit reached the enemy (picks the hit effect).
enum class EnemyHitKind : int32_t { Projectile = 0, Field = 1, Ball = 2, Spell = 3 };

class EnemyBase : public BaseBehaviour, public BufferPoolDelegate {
public:
    // ---- set on the template
    int32_t mId = 0;
    float mDamage = 1;
    float mHealth = 3;
    float mMoveSpeed = 3;
    engine::NavAgent* mAgent = nullptr;
    engine::Animator* mAnimator = nullptr;
    engine::Rigidbody* mRigidbody = nullptr;
    engine::Transform* mHitPos = nullptr;
    engine::GameObject* mHitEffect = nullptr;
    engine::GameObject* mFieldEffect = nullptr;
    engine::GameObject* mBallEffect = nullptr;
    engine::GameObject* mKillEffect = nullptr;
    engine::Transform* mCoinShootPos = nullptr;
    engine::GameObject* mHolylightEffect = nullptr;
    /// Point of the attack animation (fraction of its length) at which the blow lands.
    float mAttackRate = 0.5f;
    /// Projectile template and muzzle of a ranged kind (hidden).
    EnemyBulletBase* mBullet = nullptr;
    /// The turning model (faces the tower when placed); the object itself when unset.
    engine::Transform* mModel = nullptr;

    // ---- state
    bool mIsFiledSlowDown = false;
    bool mBallSlowDown = false;

    const MonsterBean& mData() const { return _data; }
    float mMaxHealth() const { return _maxHealth; }
    bool mIsCanBenAttack() const { return mHealth > 0; }
    bool isDead() const { return _isDead; }
    bool isOnAttack() const { return _isOnAttack; }
    /// Current slow factor (1 unslowed).
    float speedRate() const { return _speedRate; }
    /// Navigation speed before the spawner's global factor.
    float lastSpeed() const { return _lastSpeed; }
    float attackWait() const { return _attackWait; }
    bool isBoss() const { return _data.is_BOSS; }
    bool isElite() const { return _data.is_Elite; }
    /// Pool key of this enemy ("101"), and of its shots ("EnemyBullet_101").
    const std::string& poolKey() const { return _poolKey; }
    const std::string& bulletKey() const { return _key; }

    /// Makes the enemy ready and sends it to `des` (the hero tower).
    virtual void SetDes(engine::Transform* des);
    /// Sets both slow flags and recomputes the speed.
    virtual void UpdateSpeed(bool isFiledSlow, bool isBallSlow);
    /// Numbers of a freshly spawned enemy from its Monster row and the current Level row.
    virtual void UpdateData();
    /// Takes a hit. `mEffectType`: 0 projectile, 1 field, 2 orbiting ball, 3 mana spell.
    virtual void AttackDamage(float damage, bool isKill, int mEffectType, bool isCR);
    /// Removed at once, without animation, effect or split.
    virtual void BlackHoleKill();
    virtual void OnItemEnter(engine::Collider& other);
    virtual void OnItemExit(engine::Collider& other);

    /// Pool maker of this kind's shots: a copy of mBullet under the game-flow root.
    void GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) override;

    /// The Level row whose numbers spawned enemies take (the spawner's, else the game flow's).
    static const LevelBean& CurrentLevel();
    /// The hero tower of the running battle scene (none outside battle).
    static PlayerBase* Hero();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override { OnItemEnter(other); }
    void OnTriggerExit(engine::Collider& other) override { OnItemExit(other); }

    static void Reflect(engine::Reflector<EnemyBase>& r);

protected:
    engine::Routine BeginAttack();
    /// Ranged kinds hold their first attack for the level's delay; casters that stand their
    /// ground do not.
    virtual bool DelaysFirstAttack() const { return _data.is_ADC; }
    virtual engine::Routine CheckDeadAnimationEnd();
    virtual engine::Routine CheckReactionAnimationEnd();
    virtual engine::Routine CheckAttackAnimationEnd();
    virtual void BeginRangeAttack();
    virtual void InitBullet(EnemyBulletBase* item);

    /// The base steps of SetDes after the numbers are set (show, zero velocity, agent on).
    void StartWalking(engine::Transform* des);
    void Die();
    /// The blow of an attack: a shot for ranged kinds, a hit on the tower for melee ones.
    void LandBlow();
    /// End of the death animation: hidden, then OnEnemyDead.
    void FinishDying();
    /// Factor on the Monster health (splitting kinds have half).
    virtual float HealthFactor() const { return 1.0f; }
    void ShowEffect(engine::GameObject* effect);
    /// Waits until the named state is current and has played to its end.
    engine::Routine WaitStateEnd(const char* state);
    void StopRoutineIfRunning(engine::RoutineHandle& handle);
    /// The spawner's global speed factor (1 without a spawner).
    static float GlobalSpeedRate();
    /// Game state Gameing and the game not paused.
    static bool IsPlaying();

    MonsterBean _data;
    float _maxHealth = 0;
    double _currentFreezeTime = 0;
    float _lastSpeed = 0;
    float _speedRate = 1;
    bool _isDead = false;
    bool _isOnAttack = false;
    float _attackWait = 1;
    bool _isAttacked = false;
    std::string _key;
    std::string _poolKey;
    bool _spareShotMade = false;  // this enemy's shot is in the pool of its kind
    engine::Transform* _des = nullptr;

    engine::RoutineHandle _attackRoutine;
    engine::RoutineHandle _attackAnimRoutine;
    engine::RoutineHandle _reactionRoutine;
    engine::RoutineHandle _deadRoutine;
};

}  // namespace game
