/*
 * Runs one enemy from spawn to death: it takes its numbers from its monster row and the current
 * level, walks to a destination, attacks in a loop and loses health until it dies. Contact with a
 * collider on the right layer starts the attack loop, and that loop starts a second routine per
 * swing to time the blow against the animation. A hit starts a reaction routine or, once health
 * runs out, a death routine. These parts meet in shared fields: _lastSpeed, which Update passes to
 * the agent, and the flags _isOnAttack, _isAttacked and _isDead.
 */
#include "game/battle/enemies/EnemyBase.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/enemies/EnemyBulletBase.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/config/MonsterManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/profile/UserInfoManager.h"
#include "game/core/util/BufferPool.h"
#include "game/core/util/LayerInfo.h"

namespace game {

namespace {
void Hide(engine::GameObject* go) {
    if (go) go->SetActive(false);
}

// A hidden effect's particle systems and trails first wake on the enemy's first hit (or a
// spare shot's on its first flight), in the middle of a battle frame; their arrays are sized
// when the object is made instead.
void SizeEffects(engine::GameObject* root) {
    // Both lists are shared by all calls and keep their capacity, so they must be emptied first,
    // and two threads must not run this at once.
    static std::vector<engine::ParticleSystem*> systems;
    static std::vector<engine::TrailRenderer*> trails;
    systems.clear();
    trails.clear();
    root->GetComponentsInChildren(systems, true);
    root->GetComponentsInChildren(trails, true);
    for (engine::ParticleSystem* system : systems) system->Reserve();
    for (engine::TrailRenderer* trail : trails) trail->Reserve();
}
}  // namespace

void EnemyBase::Reflect(engine::Reflector<EnemyBase>& r) {
    r.Field("mId", &EnemyBase::mId)
        .Field("mDamage", &EnemyBase::mDamage)
        .Field("mHealth", &EnemyBase::mHealth)
        .Field("mMoveSpeed", &EnemyBase::mMoveSpeed)
        .Field("mAgent", &EnemyBase::mAgent)
        .Field("mAnimator", &EnemyBase::mAnimator)
        .Field("mRigidbody", &EnemyBase::mRigidbody)
        .Field("mHitPos", &EnemyBase::mHitPos)
        .Field("mHitEffect", &EnemyBase::mHitEffect)
        .Field("mFieldEffect", &EnemyBase::mFieldEffect)
        .Field("mBallEffect", &EnemyBase::mBallEffect)
        .Field("mKillEffect", &EnemyBase::mKillEffect)
        .Field("mCoinShootPos", &EnemyBase::mCoinShootPos)
        .Field("mHolylightEffect", &EnemyBase::mHolylightEffect)
        .Field("mAttackRate", &EnemyBase::mAttackRate)
        .Field("mBullet", &EnemyBase::mBullet)
        .Field("mModel", &EnemyBase::mModel);
}
SW_COMPONENT(EnemyBase)

// ------------------------------------------------------------------ shared lookups

bool EnemyBase::IsPlaying() {
    GameManager* gm = GameManager::Instance();
    return gm->currentGameType() == GameType::Gameing && !gm->isPauseGame;
}

// Falls back to 1, which leaves speeds unchanged, when there is no level or it has no enemy
// control.
float EnemyBase::GlobalSpeedRate() {
    LevelBase* level = LevelBase::Current();
    return level && level->mEnemyCtrl ? level->mEnemyCtrl->mSpeedRate : 1.0f;
}

// The level held by the running enemy control comes first; the game manager's is used only when
// there is none.
const LevelBean& EnemyBase::CurrentLevel() {
    LevelBase* level = LevelBase::Current();
    if (level && level->mEnemyCtrl && level->mEnemyCtrl->hasLevel()) return level->mEnemyCtrl->currentLevel();
    return GameManager::Instance()->mLevelBean();
}

PlayerBase* EnemyBase::Hero() {
    LevelBase* level = LevelBase::Current();
    return level ? level->mPlayer : nullptr;
}

// ------------------------------------------------------------------ life cycle

void EnemyBase::Awake() {
    _speedRate = 1;
    SizeEffects(gameObject());  // every effect of the kind, its own ones (a blink) included
    Hide(mHitEffect);
    Hide(mFieldEffect);
    Hide(mBallEffect);
    Hide(mKillEffect);
    if (mRigidbody) mRigidbody->isKinematic = false;
    if (mBullet) mBullet->gameObject()->SetActive(false);
    // InitBullet turns a shot the way mModel faces, so an enemy without a separate model uses its
    // own transform.
    if (!mModel) mModel = transform();
}

// An effect still showing when the last life ended would otherwise reappear with the next one.
void EnemyBase::OnEnable() {
    Hide(mHitEffect);
    Hide(mFieldEffect);
    Hide(mBallEffect);
    Hide(mKillEffect);
}

void EnemyBase::OnDisable() {
    // Deactivation stops every routine of the object; forget their handles with them.
    _attackRoutine = {};
    _attackAnimRoutine = {};
    _reactionRoutine = {};
    _deadRoutine = {};
    // OnItemEnter ignores contacts while this flag is up, so it has to go down together with the
    // attack loop.
    _isOnAttack = false;
}

void EnemyBase::Update() {
    if (IsPlaying() && !_isOnAttack) {
        if (mRigidbody && mRigidbody->velocity() != engine::Vector3{}) mRigidbody->SetVelocity({});
        // The ball's slow lasts one second from the latest UpdateSpeed call that set it: set at
        // 10.0, it ends on the first frame from 11.0 on. The check is skipped while attacking or
        // paused, so it can end later than that. The field's slow is passed on unchanged.
        if (mBallSlowDown && engine::Time::timeAsDouble() - _currentFreezeTime >= 1.0)
            UpdateSpeed(mIsFiledSlowDown, false);
    }
    // Done even while attacking or paused, so a _lastSpeed of 0 reaches the agent and holds it in
    // place.
    if (mAgent) mAgent->speed = _lastSpeed * GlobalSpeedRate();
}

// ------------------------------------------------------------------ numbers and start

void EnemyBase::UpdateData() {
    const LevelBean& level = CurrentLevel();
    // Copied once per object: a pooled enemy keeps its kind, so respawns copy nothing.
    if (_data.id != mId || _data.Name.empty()) _data = MonsterManager::Instance()->GetItemWithId(mId);
    // Rates multiply the level's base values: an Atk_Rate of 1.5 on an Atk_Base of 20 gives 30
    // damage.
    mDamage = _data.Atk_Rate * level.Atk_Base;
    // Atk_Spd counts attacks per second, so 2 gives a wait of 0.5 seconds. Zero or less gives one
    // second instead of a division by zero.
    _attackWait = _data.Atk_Spd > 0 ? 1.0f / _data.Atk_Spd : 1.0f;
    mHealth = _maxHealth = _data.HP_Rate * level.Hp_Base * HealthFactor();
    mMoveSpeed = _data.Speed * level.SPD_rate;
    _isDead = false;
    _isOnAttack = false;
    _isAttacked = false;
    _key = EnemyBulletBase::PoolKey(_data.id);
    _poolKey = std::to_string(mId);
    // Each shooter brings one shot of its kind to the pool as it is made, so a crowd of them
    // keeps its shots in the air without a copy made in the middle of a battle frame.
    if (_data.is_ADC && mBullet && !_spareShotMade) {
        // UpdateData runs again whenever SetDes is called; the flag keeps each enemy to one spare
        // shot.
        _spareShotMade = true;
        BufferPool* pool = BufferPool::instance();
        pool->CreatItem(this, _key, [pool, this](engine::GameObject* go) {
            if (!go) return;
            go->SetActive(false);
            SizeEffects(go);
            pool->EnQueuePool(_key, go);
        });
    }
    if (_data.is_BOSS)
        if (LevelBase* lv = LevelBase::Current()) lv->mCurrentBoss = this;
}

void EnemyBase::SetDes(engine::Transform* des) {
    // Must come first, because StartWalking works out the walking speed from mMoveSpeed.
    UpdateData();
    StartWalking(des);
}

void EnemyBase::StartWalking(engine::Transform* des) {
    _des = des;
    gameObject()->SetActive(true);
    if (mRigidbody) mRigidbody->SetVelocity({});
    if (mAgent) {
        mAgent->SetEnabled(true);
        if (des) mAgent->SetDestination(des->position());
    }
    // A new life starts unslowed: the field or ball that slowed the last one never sees this
    // one leave, so kept flags would slow it for good.
    mIsFiledSlowDown = false;
    mBallSlowDown = false;
    _speedRate = 1;
    // The factor 3 also appears in UpdateSpeed, OnItemExit and CheckReactionAnimationEnd; all four
    // must agree or the enemy changes pace after a slow, an attack or a hit.
    _lastSpeed = mMoveSpeed * 3;
    Hide(mHolylightEffect);
}

// Replaces both flags at once, so a caller changing one slow must pass the present state of the
// other.
void EnemyBase::UpdateSpeed(bool isFiledSlow, bool isBallSlow) {
    mIsFiledSlowDown = isFiledSlow;
    mBallSlowDown = isBallSlow;
    if (isBallSlow) _currentFreezeTime = engine::Time::timeAsDouble();
    float fsw = 0, osw = 0;
    if (PlayerBase* hero = Hero()) {
        fsw = hero->mDataModel.FSW;
        osw = hero->mDataModel.OSW;
    }
    // The slows add up rather than multiply: an FSW of 0.3 and an OSW of 0.2 leave half speed. A
    // sum above 1 is held at 0, so the speed never turns negative.
    float rate = 1.0f - (isFiledSlow ? fsw : 0.0f) - (isBallSlow ? osw : 0.0f);
    if (rate < 0) rate = 0;
    // Stored before the early return below, so a slow received during an attack still applies when
    // the enemy walks on.
    _speedRate = rate;
    // While attacking or reacting the enemy stands; it walks on at this rate afterwards.
    if (_isOnAttack && !_data.is_ADC) return;
    _lastSpeed = mMoveSpeed * 3 * rate;
}

// ------------------------------------------------------------------ hits

void EnemyBase::ShowEffect(engine::GameObject* effect) {
    if (!effect) return;
    effect->SetActive(true);
    EffectManager::instance()->PlayEff(effect);
}

void EnemyBase::AttackDamage(float damage, bool isKill, int mEffectType, bool isCR) {
    mHealth -= damage;
    // Raised before death is decided, so the killing hit is announced too.
    if (!GameEvent::OnCharacterGetAttack.Empty()) {
        CharacterAttackInfo info;
        info.damage = damage;
        info.localPos = transform()->position();
        info.fontType = isCR ? FontType::CriticalFont : FontType::Blood;
        GameEvent::OnCharacterGetAttack.Raise(info);
    }
    // A kill ignores the health left: 5 damage ends an enemy with 100. It returns early, so the
    // kill effect replaces the one chosen by mEffectType.
    if (isKill && !_isDead) {
        Die();
        ShowEffect(mKillEffect);
        return;
    }
    if (mHealth <= 0) {
        // A second death would restart the death routine and count the quest progress twice.
        if (_isDead) return;
        Die();
    } else if (!_data.is_BOSS) {
        if (mAnimator) mAnimator->SetBool("Reaction", true);
        // A new hit restarts the wait, so only one routine at a time is left to clear the flag.
        StopRoutineIfRunning(_reactionRoutine);
        _reactionRoutine = StartRoutine(CheckReactionAnimationEnd());
    }
    switch (mEffectType) {
        case 1: ShowEffect(mFieldEffect); break;
        case 2: ShowEffect(mBallEffect); break;
        case 0:
        case 3: ShowEffect(mHitEffect); break;
        default: break;
    }
}

// Stops the current swing but not the attack loop, which idles by itself while _isDead is set.
void EnemyBase::Die() {
    if (mAgent) mAgent->SetEnabled(false);
    _isDead = true;
    StopRoutineIfRunning(_attackAnimRoutine);
    if (mAnimator) mAnimator->SetBool("Dead", true);
    StopRoutineIfRunning(_deadRoutine);
    _deadRoutine = StartRoutine(CheckDeadAnimationEnd());
    UserInfoManager::Instance()->OnDailyAddProgress(_data.is_BOSS ? QuestType::killBosses : QuestType::killEnemies);
}

// Kills without a death animation, raising both death events in one call. Listeners of
// OnEnemyBeginDead see _isDead set; those of OnEnemyDead get a hidden enemy with the flag down,
// just as after FinishDying.
void EnemyBase::BlackHoleKill() {
    if (_isDead) return;
    if (mAgent) mAgent->SetEnabled(false);
    _isDead = true;
    GameEvent::OnEnemyBeginDead.Raise(*this);
    _isDead = false;
    gameObject()->SetActive(false);
    GameEvent::OnEnemyDead.Raise(*this);
    UserInfoManager::Instance()->OnDailyAddProgress(QuestType::killEnemies);
}

// ------------------------------------------------------------------ attacking

void EnemyBase::OnItemEnter(engine::Collider& other) {
    if (_isDead || _isOnAttack) return;
    const int layer = other.gameObject()->layer();
    if (!_data.is_ADC && layer == LayerInfo::PlayerItem()) {
        _lastSpeed = 0;
        _isOnAttack = true;
        StopRoutineIfRunning(_attackRoutine);
        _attackRoutine = StartRoutine(BeginAttack());
    } else if (_data.is_ADC && layer == LayerInfo::Player()) {
        // A shooter keeps its speed here; BeginAttack sets it to 0 after the level's time_delay
        // when DelaysFirstAttack says so.
        _isOnAttack = true;
        StopRoutineIfRunning(_attackRoutine);
        _attackRoutine = StartRoutine(BeginAttack());
    }
}

void EnemyBase::OnItemExit(engine::Collider& other) {
    if (!_isOnAttack) return;
    const int layer = other.gameObject()->layer();
    const bool leaves = (!_data.is_ADC && layer == LayerInfo::PlayerItem()) || (_data.is_ADC && layer == LayerInfo::Player());
    if (!leaves) return;
    _isOnAttack = false;
    _isAttacked = false;
    _lastSpeed = mMoveSpeed * 3 * _speedRate;
    if (mAnimator) {
        mAnimator->SetBool("Attack", false);
        // A dead enemy is left in its death animation, since CheckDeadAnimationEnd waits for that
        // state to finish.
        if (!_isDead) mAnimator->Play("Run", -1, 0.1f);
    }
    StopRoutineIfRunning(_attackRoutine);
}

engine::Routine EnemyBase::BeginAttack() {
    if (DelaysFirstAttack()) {
        co_await engine::Wait::Seconds(CurrentLevel().time_delay);
        _lastSpeed = 0;
    }
    // Has no end of its own: it runs until OnItemExit stops it or the object is deactivated.
    for (;;) {
        if (!IsPlaying() || _isDead) {
            co_await engine::Wait::NextFrame();
            continue;
        }
        if (mAnimator) mAnimator->SetBool("Attack", true);
        // With an animation longer than _attackWait the previous swing may still be watched; two
        // watchers could land two blows.
        StopRoutineIfRunning(_attackAnimRoutine);
        _attackAnimRoutine = StartRoutine(CheckAttackAnimationEnd());
        co_await engine::Wait::Seconds(_attackWait);
    }
}

engine::Routine EnemyBase::CheckAttackAnimationEnd() {
    // One blow per swing: LandBlow raises this flag and each later check tests it.
    _isAttacked = false;
    if (!mAnimator) {
        // No animation to time the blow by: it lands at once.
        LandBlow();
        co_return;
    }
    while (!mAnimator->GetCurrentAnimatorStateInfo(0).IsName("Attack")) co_await engine::Wait::NextFrame();
    for (;;) {
        const float t = mAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime;
        if (t >= 1.0f) {
            // A long frame can jump past the blow's moment: with mAttackRate 0.9 and progress
            // going from 0.85 to 1.05, the blow lands here.
            if (!_isAttacked && !_isDead) LandBlow();
            mAnimator->SetBool("Attack", false);
            co_return;
        }
        // mAttackRate is a fraction of the animation, so 0.5 lands the blow halfway through.
        if (!_isAttacked && t >= mAttackRate && !_isDead) LandBlow();
        co_await engine::Wait::NextFrame();
        if (!mAnimator->GetCurrentAnimatorStateInfo(0).IsName("Attack")) {
            // Cut short (a reaction, the attack flag cleared): the swing still counts once.
            if (!_isAttacked && !_isDead) LandBlow();
            co_return;
        }
    }
}

void EnemyBase::LandBlow() {
    _isAttacked = true;
    if (_data.is_ADC) {
        BeginRangeAttack();
    } else if (PlayerBase* hero = Hero()) {
        hero->GetAttack(mDamage);
    }
}

void EnemyBase::BeginRangeAttack() {
    if (!mBullet) return;
    EnemyBulletBase* shot = nullptr;
    // Takes a waiting shot from the pool first and asks for a new copy only when there is none.
    // The callbacks write to a local variable, so they must run before these calls return.
    BufferPool::instance()->GetItem<engine::GameObject>(_key, [&](engine::GameObject* go) {
        shot = go ? go->GetComponent<EnemyBulletBase>() : nullptr;
    });
    if (!shot)
        BufferPool::instance()->CreatItem(this, _key, [&](engine::GameObject* go) {
            shot = go ? go->GetComponent<EnemyBulletBase>() : nullptr;
        });
    if (shot) InitBullet(shot);
}

void EnemyBase::GetData(const std::string&, std::function<void(engine::GameObject*)> callBack) {
    // The copy hangs under the game manager, not the enemy, so hiding the enemy does not hide its
    // shots in flight. Without a bullet template the callback gets null.
    engine::GameObject* copy = mBullet ? engine::Instantiate(mBullet->gameObject(), GameManager::Instance()->transform()) : nullptr;
    callBack(copy);
}

void EnemyBase::InitBullet(EnemyBulletBase* item) {
    engine::Transform& t = item->gameObject()->transform();
    // Placed and loaded with its numbers before it is activated, so a reused shot does not show up
    // where its last flight ended.
    t.SetPositionAndRotation(mBullet->transform()->position(), mModel ? mModel->rotation() : transform()->rotation());
    item->mShootSpeed = _data.Bullet_speed;
    item->mId = _data.id;
    item->mDamage = mDamage;
    item->mCanMove = true;
    item->gameObject()->SetActive(true);
}

// ------------------------------------------------------------------ animation waits

engine::Routine EnemyBase::WaitStateEnd(const char* state) {
    // Without an animator the wait ends at once, so a death still completes. The state name is
    // kept as a bare pointer across frames and must outlive the routine; the callers pass
    // literals.
    if (!mAnimator) co_return;
    for (;;) {
        engine::AnimatorStateInfo info = mAnimator->GetCurrentAnimatorStateInfo(0);
        if (info.IsName(state) && info.normalizedTime >= 1.0f) co_return;
        co_await engine::Wait::NextFrame();
    }
}

engine::Routine EnemyBase::CheckReactionAnimationEnd() {
    _lastSpeed = 0;
    co_await WaitStateEnd("Reaction");
    // The flag goes down in any case: the controllers leave "Reaction" only when it clears, so
    // an enemy hit while at the tower would otherwise stand in its reaction and never swing
    // again. Its attack loop is still running and takes it back to the attack.
    if (mAnimator) mAnimator->SetBool("Reaction", false);
    // At the tower it stands; elsewhere it walks on.
    if (!_isOnAttack) _lastSpeed = mMoveSpeed * 3 * _speedRate;
}

engine::Routine EnemyBase::CheckDeadAnimationEnd() {
    // Raised as the death begins, while the enemy is still visible; OnEnemyDead follows only after
    // the animation.
    GameEvent::OnEnemyBeginDead.Raise(*this);
    co_await WaitStateEnd("Death");
    FinishDying();
}

void EnemyBase::FinishDying() {
    _isDead = false;
    // Hidden before the event, so listeners of OnEnemyDead receive an enemy that is already
    // inactive.
    gameObject()->SetActive(false);
    GameEvent::OnEnemyDead.Raise(*this);
}

void EnemyBase::StopRoutineIfRunning(engine::RoutineHandle& handle) {
    if (handle) StopRoutine(handle);
    // Taken by reference and cleared, so a later call cannot stop a routine through an old handle.
    handle = {};
}

}  // namespace game
