/*
 * Drives the tower in battle: it lists the enemies in range, attacks the nearest, and handles
 * health, healing, bleeding and the results of skill picks. Trigger events and the enemy-dead
 * event fill and empty _enemies, Update starts an attack when the fire interval has passed, and
 * CheckAttack waits for the animation before it hands a target to a volley object. Damage, speed,
 * range and healing come from mDataModel. The hero model is loaded apart from the tower and may
 * come late or not at all, so mPlayer is tested before use. OnLevleFailed puts a run away and
 * RestartGame builds the next.
 */
#include "game/battle/hero/PlayerBase.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/enemies/EnemyDebuff.h"
#include "game/battle/hero/HeroChoice.h"
#include "game/battle/hero/PlayerMana.h"
#include "game/battle/hero/PlayerConfig.h"
#include "game/battle/hero/PlayerShootCheck.h"
#include "game/battle/hero/PlayerShot.h"
#include "game/battle/hero/PlayerWeapons.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/assets/AddressPathConfig.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/config/HeroBean.h"
#include "game/core/config/SceneinfoManager.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/fx/SoundsManger.h"
#include "game/core/util/BufferPool.h"
#include "game/core/util/EnumExtentions.h"
#include "game/core/util/LayerInfo.h"
#include "game/core/util/UtilsLog.h"

namespace game {

SW_COMPONENT(game::PlayerBase)

namespace {
// Update and the healing tween both ask this, so attacks, waves and healing stand still during a
// pause or outside the battle state.
bool IsPlaying() {
    GameManager* gm = GameManager::Instance();
    return gm->currentGameType() == GameType::Gameing && !gm->isPauseGame;
}
// Shots, volleys, pick effects and hero models hang under the game manager, not under the tower,
// so they neither move nor vanish with it.
engine::Transform* FlowRoot() { return GameManager::Instance()->transform(); }
}  // namespace

void PlayerBase::Reflect(engine::Reflector<PlayerBase>& r) {
    r.Field("mHealth", &PlayerBase::mHealth)
        .Field("mRange", &PlayerBase::mRange)
        .Field("mCheckRangeEffect", &PlayerBase::mCheckRangeEffect)
        .Field("mNormalShootPos", &PlayerBase::mNormalShootPos)
        .Field("mDefaultItem", &PlayerBase::mDefaultItem)
        .Field("mShengjiEffect", &PlayerBase::mShengjiEffect)
        .Field("mEnemyShootPos", &PlayerBase::mEnemyShootPos)
        .Field("mChooseEffectPos", &PlayerBase::mChooseEffectPos)
        .Field("mBleedWait", &PlayerBase::mBleedWait);
}

float PlayerBase::HP() const { return mDataModel.HP; }

// ------------------------------------------------------------------ life cycle

void PlayerBase::Awake() {
    // These three are paired with the removals in OnDestroy; a handler left behind would be called
    // on a destroyed tower.
    GameEvent::OnEnemyDead.Add(this, &PlayerBase::OnEnemyDead);
    GameEvent::OnChooseEnd.Add(this, &PlayerBase::OnChooseEnd);
    GameEvent::OnLevleFailed.Add(this, &PlayerBase::OnLevleFailed);
    _enemies.reserve(512);
    _waves.reserve(8);
    // A scene that leaves the range unnamed still gets one: the tower's own trigger sphere.
    if (!mRange) {
        mRange = gameObject()->GetComponent<engine::SphereCollider>();
        if (!mRange || !mRange->isTrigger)
            engine::Log::Error("PlayerBase on {}: no range volume (mRange); the hero will not find enemies",
                               gameObject()->name());
    }

    // The stats come first, since the starting health and the range radius are read from them.
    mDataModel.InitDataInfo();
    mHealth = HP();
    SetRangeRadius(mDataModel.ARA);
    if (mDefaultItem) mDefaultItem->SetActive(false);
    LoadPlayerSkin();
}

void PlayerBase::Start() {
    if (mWeapons) mWeapons->ResetUserMana();
    if (mManaCtrl) mManaCtrl->ResetUserMana();
    if (LevelBase* level = LevelBase::Current()) level->CheckFov();
    StartRegeneration();
    if (LevelBase* level = LevelBase::Current()) level->ShowTower();
}

void PlayerBase::OnDestroy() {
    GameEvent::OnEnemyDead.Remove(this, &PlayerBase::OnEnemyDead);
    GameEvent::OnChooseEnd.Remove(this, &PlayerBase::OnChooseEnd);
    GameEvent::OnLevleFailed.Remove(this, &PlayerBase::OnLevleFailed);
    // The healing and range tweens call back into this object, so they have to end with it.
    _regeneration.Kill();
    _rangeTween.Kill();
    _lookAt.Kill();
}

void PlayerBase::Update() {
    if (!IsPlaying()) return;
    const float now = engine::Time::time();
    // ASP is attacks per second: 2 gives an interval of 0.5 seconds. The floor of 0.001 keeps a
    // zero from being a divisor. The timer restarts even when no target is found, so the next
    // search also waits a full interval.
    if (!_enemies.empty() && now - _currentTime > 1.0f / std::max(mDataModel.ASP, 1e-3f)) {
        _currentTime = now;
        GetNearEnemiesAndAttack();
    }
    if (_isBeginWave && now - _waveTime >= mDataModel.ST) {
        _waveTime = now;
        CreatShockWave();
    }
    if (!_effectQueue.empty()) {
        // Effects leave the queue one per interval, so several picks in a row do not all start at
        // once. Without a config the interval is one second.
        const GameConfigBean* config = GameManager::Instance()->GameConfig();
        const float between = config ? config->mPlayerChooseEffectTimeBetween : 1.0f;
        if (now - _effectTime >= between) {
            _effectTime = now;
            ShowNextChooseEffect();
        }
    }
    LevelBase* level = LevelBase::Current();
    if (level && level->mEnemyCtrl) {
        const auto& debuffs = level->mEnemyCtrl->mAllDeBuffInfo();
        const auto it = debuffs.find(EnemyDebuffType::HeroBleed);
        if (it != debuffs.end()) {
            // The flag follows the controller's list: BleedLoop raises it when the first bleeding
            // enemy appears, and an emptied list lowers it here, which the loop notices after its
            // wait.
            if (!it->second.empty() && !_isOnHpDebuff)
                _bleed = StartRoutine(BleedLoop());
            else if (it->second.empty() && _isOnHpDebuff)
                _isOnHpDebuff = false;
        }
    }
}

// ------------------------------------------------------------------ health

void PlayerBase::AddHealth(float health) { mHealth = std::min(mHealth + health, HP()); }

// Health and its cap rise together: adding 20 at 80 of 100 gives 100 of 120, so the missing amount
// stays the same.
void PlayerBase::AddMaxHealth(float add) {
    mHealth += add;
    mDataModel.HP += add;
    mHealth = std::min(mHealth, HP());
}

// Damage is dropped once health is gone, during invincibility and after failure, so a second hit
// in the same frame cannot set the failure state again.
void PlayerBase::GetAttack(float damage) {
    if (mHealth <= 0 || _isInvincible) return;
    GameManager* gm = GameManager::Instance();
    if (gm->currentGameType() == GameType::GameFailure) return;
    mHealth -= damage;
    LevelBase* level = LevelBase::Current();
    if (level) level->Shake();
    if (mHealth <= 0) {
        if (level) level->HiddenTower();
        gm->SetGameState(GameType::GameFailure);
    }
}

// BLD is the share of the given damage that comes back as health: 0.1 on 50 heals 5. Values up to
// 0.01 count as none.
void PlayerBase::CheckLifeSteal(float damage) {
    if (mDataModel.BLD > 0.01f) AddHealth(mDataModel.BLD * damage);
}

void PlayerBase::OpenInvincible(float time) {
    _isInvincible = true;
    // The old timer would end the new protection early: with 5 seconds asked at second 0 and again
    // at second 2, it lasts until 7, not 5.
    if (_invincibleTimer) StopRoutine(_invincibleTimer);
    _invincibleTimer = StartRoutine(InvincibleEnd(time));
}

engine::Routine PlayerBase::InvincibleEnd(float time) {
    co_await engine::Wait::Seconds(time);
    _isInvincible = false;
    _invincibleTimer = {};
}

void PlayerBase::StartRegeneration() {
    // A second tween would heal twice. RestartGame leaves this one running, which works because HP
    // and HR are read anew at each step.
    if (_regeneration.IsActive()) return;
    _regenerationLast = 0;
    // The value runs 0 -> 1 each second of game time; each step heals its growth of HP x HR.
    _regeneration = engine::Tweens::Virtual(0.0f, 1.0f, 1.0f,
                                            [this](float v) {
                                                // With HP 200 and HR 0.05, a step from 0.2 to 0.3
                                                // heals 200 x 0.05 x 0.1 = 1. The comparison keeps
                                                // the jump back to 0 from healing a negative amount.
                                                if (v > _regenerationLast && IsPlaying())
                                                    AddHealth(HP() * mDataModel.HR * (v - _regenerationLast));
                                                // Moved on even while not playing, so paused time is
                                                // not healed afterwards in one jump.
                                                _regenerationLast = v;
                                            })
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Restart)
                        .OnStepComplete([this] { _regenerationLast = 0; })
                        .SetTarget(this);
}

engine::Routine PlayerBase::BleedLoop() {
    _isOnHpDebuff = true;
    while (_isOnHpDebuff) {
        // The wait comes first, so a new bleeding enemy costs nothing until mBleedWait has passed.
        co_await engine::Wait::Seconds(mBleedWait);
        if (!_isOnHpDebuff) break;
        LevelBase* level = LevelBase::Current();
        if (!level || !level->mEnemyCtrl) continue;
        const auto& debuffs = level->mEnemyCtrl->mAllDeBuffInfo();
        const auto it = debuffs.find(EnemyDebuffType::HeroBleed);
        // The first enemy in the list sets the damage, with mDebuffRate taken as health points, so
        // three bleeding enemies cost as much as one. Going through GetAttack lets invincibility
        // block it.
        if (it != debuffs.end() && !it->second.empty()) GetAttack(it->second.front()->mDebuffRate);
    }
    _bleed = {};
}

// ------------------------------------------------------------------ targeting and attack

void PlayerBase::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != LayerInfo::Enemy()) return;
    EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>();
    if (!enemy) return;
    // Several colliders of one enemy can lead to the same EnemyBase, and a second entry would
    // outlive RemoveEnemy, which erases one.
    for (const auto& e : _enemies)
        if (e == enemy) return;
    _enemies.emplace_back(enemy);
}

void PlayerBase::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->layer() != LayerInfo::Enemy()) return;
    if (EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>()) RemoveEnemy(enemy);
}

// A dead enemy leaves the list at once, without waiting for a trigger exit.
void PlayerBase::OnEnemyDead(EnemyBase& enemy) { RemoveEnemy(&enemy); }

void PlayerBase::RemoveEnemy(EnemyBase* enemy) {
    // Order of entry decides ties, so the list keeps its order.
    for (auto it = _enemies.begin(); it != _enemies.end(); ++it)
        if (*it == enemy) {
            _enemies.erase(it);
            return;
        }
}

EnemyBase* PlayerBase::GetNearEnemies() {
    const engine::Vector3 here = transform()->position();
    EnemyBase* best = nullptr;
    _distance = std::numeric_limits<float>::max();
    for (const auto& ref : _enemies) {
        // The list holds references, not owners: an enemy may be gone or out of health while still
        // listed, and is then passed over.
        EnemyBase* e = ref.Get();
        if (!e || e->mHealth <= 0) continue;
        _currentDis = (e->transform()->position() - here).magnitude();
        // Strictly less, so at equal distance the enemy that came in first stays the target.
        if (_currentDis < _distance) {
            _distance = _currentDis;
            best = e;
        }
    }
    // Written even when nothing was found, so an old target does not linger.
    _des = best;
    return best;
}

void PlayerBase::TurnTo(EnemyBase* des) {
    if (!des || !mPlayer) return;
    engine::Transform* model = mPlayer->ModelTransform();
    const engine::Vector3 p = des->transform()->position();
    // The point takes the model's own height, so the hero turns about the upright axis without
    // tilting.
    _lookAtpos = engine::Vector3{p.x, model->position().y, p.z};
    const engine::Vector3 dir = _lookAtpos - model->position();
    // A target right at the model gives no usable direction, so the present rotation stays.
    if (dir.sqrMagnitude() < 1e-6f) return;
    // An unfinished turn is dropped first, or two tweens would pull the model in different
    // directions.
    _lookAt.Kill();
    _lookAt = engine::Tweens::DoRotateQuaternion(model, engine::Quaternion::LookRotation(dir.normalized()), 0.2f);
}

// Starts an attack without firing: it turns the hero, sets off the animation and the muzzle
// effect, and leaves the shot to CheckAttack, which picks its target again.
void PlayerBase::GetNearEnemiesAndAttack() {
    if (_enemies.empty()) return;
    EnemyBase* des = GetNearEnemies();
    if (!des || !des->gameObject()->activeInHierarchy()) return;
    TurnTo(des);
    if (!mPlayer) return;
    if (mPlayer->mAnimator) {
        // The clip plays at the attack rate, so it shortens together with the fire interval: at
        // ASP 2 it runs twice as fast.
        mPlayer->mAnimator->speed = mDataModel.ASP;
        mPlayer->mAnimator->SetTrigger("Attack");
    }
    if (mPlayer->mShootEffect) {
        mPlayer->mShootEffect->SetActive(true);
        EffectManager::instance()->PlayEff(mPlayer->mShootEffect);
    }
    // An attack still waiting on its animation is replaced, so there is at most one pending.
    if (_attackCheck) StopRoutine(_attackCheck);
    _attackCheck = StartRoutine(CheckAttack());
}

engine::Routine PlayerBase::CheckAttack() {
    _isAttacked = false;
    auto inAttack = [this] {
        engine::Animator* a = mPlayer ? mPlayer->mAnimator : nullptr;
        return a && a->runtimeController() && a->GetCurrentAnimatorStateInfo(0).IsName("Attack");
    };
    // A model without an attack animation fires at once rather than never.
    if (mPlayer && mPlayer->mAnimator && mPlayer->mAnimator->runtimeController()) {
        // The trigger was set just before, and the animator enters the state on a later update, so
        // the routine waits for it.
        co_await engine::Wait::Until(inAttack);
        while (mPlayer && inAttack()) {
            const float t = mPlayer->mAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime;
            // With mAttackRate 0.4 the loop ends on the first frame at or past 0.4. It also ends
            // at the clip's end or when the state is left early, and the volley still goes out
            // then.
            if (t >= 1) break;
            if (!_isAttacked && t >= mPlayer->mAttackRate) break;
            co_await engine::Wait::NextFrame();
        }
    }
    _attackCheck = {};
    if (!mPlayer || _isAttacked) co_return;
    _isAttacked = true;
    // The target is chosen afresh, because the one seen at the start may have died or been
    // overtaken by a nearer one during the clip. TurnTo accepts null.
    EnemyBase* des = GetNearEnemies();
    TurnTo(des);
    PlayerShootCheck* check = nullptr;
    const std::string& key = mPlayer->mCheck ? mPlayer->mCheck->mKey : _key;
    BufferPool* pool = BufferPool::instance();
    // An idle volley from the pool is preferred; otherwise the pool is given this object, whose
    // GetData copies the template. The result is read right after the call, so this relies on the
    // callbacks running before it returns.
    pool->GetItem<PlayerShootCheck>(key, [&check](PlayerShootCheck* c) { check = c; });
    if (!check && mPlayer->mCheck)
        pool->CreatItem(this, key, [&check](engine::GameObject* go) {
            if (go) check = go->GetComponent<PlayerShootCheck>();
        });
    if (!check) co_return;
    check->mPlayerBase = this;
    check->BeginCheck(des);
}

void PlayerBase::Shoot(EnemyBase* des) {
    if (!mPlayer || !mPlayer->mBullet) return;
    PlayerShot* shot = nullptr;
    BufferPool* pool = BufferPool::instance();
    pool->GetItem<PlayerShot>(_key, [&shot](PlayerShot* s) { shot = s; });
    if (!shot)
        pool->CreatItem(this, _key, [&shot](engine::GameObject* go) {
            if (go) shot = go->GetComponent<PlayerShot>();
        });
    if (!shot) return;
    engine::Transform* t = shot->transform();
    // The shot starts where the template sits on the model and faces the way the model does.
    t->SetPositionAndRotation(mPlayer->mBullet->transform()->position(), mPlayer->ModelTransform()->rotation());
    shot->SetShootSpeed(mDataModel.BTS);
    shot->InitShootFrom(mDataModel.BaseATK(), mDataModel.CRI, mDataModel.CRF, des);
    // Activated last, so whatever runs on enabling finds this shot's place, speed and damage and
    // not those of an earlier flight.
    shot->gameObject()->SetActive(true);
    const HeroBean* row = HeroChoice::Row();
    // A row with Magic_Sound 0, or no row at all, gives the arrow sound.
    SoundsManger::Instance()->PlaySound(row && row->Magic_Sound != 0 ? AudioSourceType::Magic_Shoot
                                                                     : AudioSourceType::Arrow_Shoot);
    if (mWeapons) mWeapons->OnMainShot();
}

void PlayerBase::AddShootingCount(EnemyBase* des) {
    if (!mDataModel.ARS) return;
    ++_currentShootCount;
    // Every n-th counted shot adds a shower: with 5, that is at 5, 10 and 15. A count of 0 means
    // none and is tested first, since it cannot be a divisor.
    const int32_t every = mWeapons ? mWeapons->ArrowShowerShootCount() : 0;
    if (every > 0 && _currentShootCount % every == 0) mWeapons->ShootArrowShower(des);
}

void PlayerBase::CreatShockWave() {
    if (!mDefaultItem) return;
    engine::GameObject* wave = nullptr;
    // A wave that has been switched off is used again; one still showing or being destroyed is
    // passed over, so the list grows with the number of waves active together.
    for (const auto& made : _waves)
        if (engine::GameObject* w = made.Get(); w && !w->isDestroying() && !w->activeSelf()) {
            wave = w;
            break;
        }
    if (!wave) {
        wave = engine::Instantiate(mDefaultItem, transform());
        if (!wave) return;
        // Entries whose objects are gone are cleared before a new one is added, so the list does
        // not fill up with dead references.
        std::erase_if(_waves, [](const auto& made) { return !made.Get(); });
        _waves.emplace_back(wave);
    }
    // A reused wave may still have the place and size of its last run.
    wave->transform().SetLocalPosition(engine::Vector3{});
    wave->transform().SetLocalScale(engine::Vector3{1, 1, 1});
    wave->SetActive(true);
    if (mWeapons) mWeapons->BeginShockWave(wave);
}

// The volley's key yields a copy of the volley template and other keys a copy of the shot. The
// callback runs even when nothing could be made, with null, so the asker is always answered.
void PlayerBase::GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) {
    engine::GameObject* made = nullptr;
    if (mPlayer) {
        engine::GameObject* original = nullptr;
        if (mPlayer->mCheck && key == mPlayer->mCheck->mKey)
            original = mPlayer->mCheck->gameObject();
        else if (mPlayer->mBullet)
            original = mPlayer->mBullet->gameObject();
        if (original) made = engine::Instantiate(original, FlowRoot());
    }
    if (callBack) callBack(made);
}

// ------------------------------------------------------------------ range and picks

void PlayerBase::SetRangeRadius(float radius) {
    // The effect is scaled by the diameter, so radius 3 gives scale 6. Both change here to keep
    // the visible circle and the trigger in step.
    if (mRange) mRange->radius = radius;
    if (mCheckRangeEffect)
        mCheckRangeEffect->transform().SetLocalScale(engine::Vector3{2 * radius, 2 * radius, 2 * radius});
}

void PlayerBase::OnChooseEnd(const SkillBean& choose) {
    const float ara = mDataModel.ARA;
    // The tween starts from the radius as it is now, so replacing one that is still running causes
    // no jump. A pick that left the range alone starts none.
    if (mRange && std::fabs(mRange->radius - ara) > 1e-6f) {
        _rangeTween.Kill();
        const float time = mPlayer ? mPlayer->mRangeAnimationTime : 0.5f;
        _rangeTween = engine::Tweens::Virtual(mRange->radius, ara, time, [this](float v) { SetRangeRadius(v); })
                          .SetEase(engine::Ease::OutBounce)
                          .SetTarget(this);
    }
    // HP is a flat heal up to the cap, while STR raises the cap by a share of itself: at a cap of
    // 100, STR 0.2 adds 20 to both cap and health.
    if (choose.HP > 0.01f) mHealth = std::min(mHealth + choose.HP, HP());
    if (choose.STR > 0.01f) AddMaxHealth(HP() * choose.STR);
    if (mDataModel.SW && !_isBeginWave) _isBeginWave = true;
    if (mShengjiEffect) {
        mShengjiEffect->gameObject()->SetActive(true);
        mShengjiEffect->Play();
    }
    _effectQueue.push_back(choose.EffectName);
}

// The queue must not be empty when this is called. The entry is removed before its name is looked
// up, so an unknown name is skipped and cannot block those behind it.
void PlayerBase::ShowNextChooseEffect() {
    const std::string name = std::move(_effectQueue.front());
    _effectQueue.pop_front();
    const auto type = EnumNames<EffctType>::FromName(name);
    if (!type) return;
    _effectType = *type;
    EffectManager::instance()->GetEffectByName(
        *type,
        [this](engine::GameObject* effect) {
            if (!effect) return;
            // Remembered so that a failure or a restart can hide it.
            _chooseEffect.emplace_back(effect);
            effect->transform().SetLocalScale(engine::Vector3{1, 1, 1});
            if (mChooseEffectPos) effect->transform().SetPosition(mChooseEffectPos->position());
            effect->SetActive(true);
            EffectManager::instance()->PlayEff(effect);
        },
        FlowRoot());
}

// ------------------------------------------------------------------ hero model

void PlayerBase::LoadPlayerSkin() {
    GameManager* gm = GameManager::Instance();
    const int32_t theme = gm->mLevelBean().Theme;
    const auto& scenes = SceneinfoManager::Instance()->GetAllData();
    // Themes count from 1, so theme 3 reads scenes[2]. A theme outside the table leaves the music
    // as it is.
    if (theme >= 1 && static_cast<size_t>(theme) <= scenes.size()) {
        if (auto music = EnumNames<AudioSourceType>::FromName(scenes[static_cast<size_t>(theme - 1)].Scene_Music)) {
            _audioSource = *music;
            SoundsManger::Instance()->PlayMusic(*music);
        }
    }
    const HeroBean* row = HeroChoice::Row();
    if (!row) {
        UtilsLog::LogError("PlayerBase: the Hero table has no rows; the tower fights without a hero");
        return;
    }
    const std::string name = row->Hero_name;
    // A model loaded earlier is kept by the game manager under the hero's name and used again. A
    // dead reference, or an object without PlayerConfig, falls through to loading.
    if (auto it = gm->mHeros.find(name); it != gm->mHeros.end()) {
        if (engine::GameObject* cached = it->second.Get()) {
            if (PlayerConfig* config = cached->GetComponent<PlayerConfig>()) {
                SetPlayer(config);
                return;
            }
        }
    }
    const std::string address = AddressPathConfig::HerosPath + name + ".lvobj";
    // The tower may be destroyed before loading ends, so the callback holds a reference that can
    // turn empty. The model goes into the cache even then, ready for the next tower.
    engine::ObjectRef<PlayerBase> self(this);
    AssetLoader::LoadObjectAndInit(address, [self, name, address](engine::GameObject* go) {
        PlayerBase* me = self.Get();
        if (!go) {
            engine::Log::Error("{}: the hero model of \"{}\" is missing; the tower fights without a hero", address,
                               name);
            return;
        }
        PlayerConfig* config = go->GetComponent<PlayerConfig>();
        if (!config) {
            engine::Log::Error("{}: the hero model has no PlayerConfig", address);
            engine::GameObject::Destroy(go);
            return;
        }
        GameManager::Instance()->mHeros[name] = go;
        if (me) me->SetPlayer(config);
    });
}

void PlayerBase::SetPlayer(PlayerConfig* player) {
    if (mPlayer && mPlayer != player) mPlayer->gameObject()->SetActive(false);
    mPlayer = player;
    if (!player) return;
    engine::GameObject* go = player->gameObject();
    // The model keeps its own height above the tower's foot.
    const engine::Vector3 offset = go->transform().parent() ? go->transform().localPosition()
                                                            : go->transform().position();
    // The world position is set after the change of parent, which would otherwise shift it. The
    // offset was taken before, while the old parent still applied.
    go->transform().SetParent(FlowRoot(), false);
    go->transform().SetPosition(transform()->position() + offset);
    go->SetActive(true);
    // Shots are pooled by id: id 7 gives "bullet_7". Shoot uses this key, and CheckAttack does too
    // when the model has no volley template.
    _key = "bullet_" + std::to_string(player->mBullet ? player->mBullet->ShotId() : 0);
}

// ------------------------------------------------------------------ runs

void PlayerBase::StopSequences() {
    // Stopped routines do not reach their last lines, so handles and the bleed flag are reset by
    // hand; a flag left up would keep Update from starting a new bleed. The invincibility timer
    // dies here as well, which is why both callers clear _isInvincible themselves.
    StopAllRoutines();
    _attackCheck = {};
    _bleed = {};
    _invincibleTimer = {};
    _isOnHpDebuff = false;
    _lookAt.Kill();
}

void PlayerBase::OnLevleFailed() {
    if (SoundsManger::HasInstance())
        if (engine::AudioSource* music = SoundsManger::Instance()->mMusicAdSource.Get()) music->Stop();
    _enemies.clear();
    StopSequences();
    _isInvincible = false;
    if (mPlayer) {
        mPlayer->gameObject()->SetActive(false);
        // The hidden model goes back into the cache under its name, so RestartGame can show it
        // again without loading.
        if (const HeroBean* row = HeroChoice::Row())
            GameManager::Instance()->mHeros[row->Hero_name] = mPlayer->gameObject();
        mPlayer = nullptr;
    }
    _effectQueue.clear();
    for (const auto& ref : _chooseEffect)
        if (engine::GameObject* e = ref.Get()) e->SetActive(false);
    if (LevelBase* level = LevelBase::Current())
        if (level->mEnemyCtrl) level->mEnemyCtrl->EndGuideCheck();
}

void PlayerBase::RestartGame() {
    // Brings back the model that OnLevleFailed hid and restarts the theme's music.
    LoadPlayerSkin();
    StopSequences();
    // Stats gathered from picks are reset before health and range are taken from them.
    mDataModel.InitDataInfo();
    mHealth = HP();
    // A range tween still running would overwrite the reset radius on its next step.
    _rangeTween.Kill();
    SetRangeRadius(mDataModel.ARA);
    if (mWeapons) mWeapons->ResetUserMana();
    if (mManaCtrl) mManaCtrl->ResetUserMana();
    LevelBase* level = LevelBase::Current();
    if (level) level->CheckFov();
    _waveTime = 0;
    _isInvincible = false;
    // Waves stay off until a pick in the new run finds SW set.
    _isBeginWave = false;
    _currentShootCount = 0;
    _enemies.clear();
    if (mWeapons) mWeapons->OnRestartGame();
    _effectQueue.clear();
    for (const auto& ref : _chooseEffect)
        if (engine::GameObject* e = ref.Get()) e->SetActive(false);
    // The effects were hidden just above and are now forgotten, so the list starts the new run
    // empty.
    _chooseEffect.clear();
    if (level) level->ShowTower();
}

}  // namespace game
