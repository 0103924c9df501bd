#pragma once
// The tower in the middle of the battle field with the chosen hero on it: the battle stat
// block, the hero's health, the range volume that collects enemies in reach and the
// automatic attack (turn to the nearest enemy, play the attack, fire a volley at the blow
// point), regeneration, life steal, bleeding, revive invincibility, the shock wave and the
// queue of pick effects. Every hit on the tower goes through GetAttack.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/battle/stats/PlayerDamgaInfoModle.h"
#include "game/core/config/SkillBean.h"
#include "game/core/fx/AudioSourceType.h"
#include "game/core/fx/EffctType.h"
#include "game/core/util/BaseBehaviour.h"
#include "game/core/util/BufferPoolDelegate.h"

namespace game {

class EnemyBase;
class PlayerConfig;
class PlayerMana;
class PlayerShootCheck;
class PlayerWeapons;

class PlayerBase : public BaseBehaviour, public BufferPoolDelegate {
public:
    float mHealth = 20;
    /// Collects enemies in reach; its radius is ARA.
    engine::SphereCollider* mRange = nullptr;
    /// The range marker on the ground, scaled to 2 x the radius.
    engine::GameObject* mCheckRangeEffect = nullptr;
    /// Origin of the ring volley.
    engine::Transform* mNormalShootPos = nullptr;
    /// The shock-wave template (hidden); each wave is a copy of it.
    engine::GameObject* mDefaultItem = nullptr;
    /// Played on every skill pick.
    engine::ParticleSystem* mShengjiEffect = nullptr;
    /// Where enemy projectiles aim.
    engine::Transform* mEnemyShootPos = nullptr;
    /// Where pick effects appear.
    engine::Transform* mChooseEffectPos = nullptr;
    /// The current hero model (none between runs).
    PlayerConfig* mPlayer = nullptr;
    /// The extra weapons, registered by the skills when they exist.
    PlayerWeapons* mWeapons = nullptr;
    /// The mana pool, registered by the spells when they exist.
    PlayerMana* mManaCtrl = nullptr;
    /// The battle stat block.
    PlayerDamgaInfoModle mDataModel;
    /// Seconds between two bleeding hits.
    float mBleedWait = 1.0f;

    // ---- hits and health

    /// mHealth = min(mHealth + health, HP).
    void AddHealth(float health);
    /// Raises HP and mHealth by `add`; health never exceeds HP.
    void AddMaxHealth(float add);
    /// Damage to the hero; ignored when already fallen, in GameFailure or while invincible.
    /// Health at 0 or below hides the tower and fails the run.
    void GetAttack(float damage);
    /// Life steal: BLD x damage when BLD > 0.01.
    void CheckLifeSteal(float damage);
    /// Hits are ignored for `time` seconds of game time.
    void OpenInvincible(float time);
    bool IsInvincible() const { return _isInvincible; }

    // ---- attack

    /// A shock wave under the tower, started: a finished one again, or a new copy of the
    /// template when every copy is still growing.
    void CreatShockWave();
    /// One main shot at `des` (none: straight on) and the side arrows.
    void Shoot(EnemyBase* des);
    /// Counts a finished volley for the arrow shower.
    void AddShootingCount(EnemyBase* des);
    /// The nearest living enemy in range (ties: the earlier entered); stored as the target.
    EnemyBase* GetNearEnemies();
    /// Enemies inside the range volume, in order of entry.
    const std::vector<engine::ObjectRef<EnemyBase>>& Enemies() const { return _enemies; }
    /// Pool key of the main shot, "bullet_{mId}".
    const std::string& ShotKey() const { return _key; }
    int32_t CurrentShootCount() const { return _currentShootCount; }
    bool IsBeginWave() const { return _isBeginWave; }
    bool IsOnHpDebuff() const { return _isOnHpDebuff; }

    /// Prepares a new run on the loaded scene.
    void RestartGame();
    /// Loads the chosen hero's model (or takes it from the game flow's cache).
    void LoadPlayerSkin();
    /// Puts a loaded hero model on the tower (the loader calls it; tests may too).
    void SetPlayer(PlayerConfig* player);

    /// Pool maker: a copy of the volley template for its key, of the shot template otherwise.
    void GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) override;

    // ---- engine hooks
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Reflect(engine::Reflector<PlayerBase>& r);

private:
    void OnEnemyDead(EnemyBase& enemy);
    void OnChooseEnd(const SkillBean& choose);
    void OnLevleFailed();

    void GetNearEnemiesAndAttack();
    void TurnTo(EnemyBase* des);
    engine::Routine CheckAttack();
    engine::Routine BleedLoop();
    engine::Routine InvincibleEnd(float time);
    void StartRegeneration();
    void SetRangeRadius(float radius);
    void ShowNextChooseEffect();
    void StopSequences();
    void RemoveEnemy(EnemyBase* enemy);
    float HP() const;

    int32_t _currentShootCount = 0;
    std::vector<engine::ObjectRef<EnemyBase>> _enemies;
    std::string _key;
    AudioSourceType _audioSource{};
    EffctType _effectType{};
    std::deque<std::string> _effectQueue;
    std::vector<engine::ObjectRef<engine::GameObject>> _chooseEffect;
    // Every shock wave made so far; a wave switches itself off when it has run its course and
    // waits here for the next one, so a battle makes only as many as overlap.
    std::vector<engine::ObjectRef<engine::GameObject>> _waves;
    engine::RoutineHandle _invincibleTimer;
    bool _isInvincible = false;
    bool _isBeginWave = false;
    engine::Tween _regeneration;
    float _regenerationLast = 0;
    engine::Tween _rangeTween;
    float _currentTime = 0, _waveTime = 0, _effectTime = 0;
    float _distance = 0, _currentDis = 0;
    engine::ObjectRef<EnemyBase> _des;
    engine::Tween _lookAt;
    engine::Vector3 _lookAtpos{};
    bool _isAttacked = false;
    engine::RoutineHandle _attackCheck;
    engine::RoutineHandle _bleed;
    bool _isOnHpDebuff = false;
    bool _started = false;
};

}  // namespace game
