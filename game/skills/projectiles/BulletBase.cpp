/*
 * Flies a pooled shot and settles its hits for the projectile kinds built on it. A launcher sets
 * the numbers and perhaps a target through InitShootFrom, then each update turns the shot to its
 * live target or lets it run straight on. An enemy contact goes to OnItemEntter, which deals
 * damage and either finds a further enemy or sends the shot back to its pool. The target, the jump
 * count and the move flag are shared by these steps, and both InitShootFrom and RecycleTo reset
 * them because the same object is launched again and again.
 */
#include "game/skills/projectiles/BulletBase.h"

#include <array>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/flow/GameManager.h"
#include "game/core/util/BufferPool.h"
#include "game/core/util/LayerInfo.h"
#include "game/core/util/RandomUtil.h"
#include "game/core/util/StringFormat.h"

namespace game {

SW_COMPONENT(game::BulletBase)

namespace {
// One jump search at a time on the main loop; a shared buffer keeps hits allocation-free.
std::array<engine::Collider*, 128> gJumpHits;
// Beyond the spawn areas (about 25 from the tower) and the shoves of the shock wave: as far
// as the ring and side arrows fly.
constexpr float kMaxStraightFlight = 60.0f;
}  // namespace

void BulletBase::Reflect(engine::Reflector<BulletBase>& r) {
    r.Field("mShootSpeed", &BulletBase::mShootSpeed).Field("mId", &BulletBase::mId).Field("mRender", &BulletBase::mRender);
}

// The key is formed before OnCreate, so a kind's hook can already rely on it. The level-failed
// listener added here is removed in OnDestroy; without that the event would keep calling a
// destroyed shot.
void BulletBase::Awake() {
    _key = "bullet_" + std::to_string(mId);
    GameEvent::OnLevleFailed.Add(this, &BulletBase::OnRunEnd);
    OnCreate();
}

void BulletBase::OnDestroy() {
    GameEvent::OnLevleFailed.Remove(this, &BulletBase::OnRunEnd);
    OnRemove();
}

// Before Awake has run the stored key is empty, so the same text is built from mId on the spot.
std::string BulletBase::PoolKey() const { return _key.empty() ? "bullet_" + std::to_string(mId) : _key; }

PlayerBase* BulletBase::Hero() {
    LevelBase* level = LevelBase::Current();
    return level ? level->mPlayer : nullptr;
}

bool BulletBase::IsEndingState() {
    if (!GameManager::HasInstance()) return false;
    const GameType t = GameManager::Instance()->currentGameType();
    return t == GameType::Main || t == GameType::GameFailure || t == GameType::GameSuccess;
}

bool BulletBase::IsFlyingState() {
    if (!GameManager::HasInstance()) return false;
    GameManager* gm = GameManager::Instance();
    return gm->currentGameType() == GameType::Gameing && !gm->isPauseGame;
}

void BulletBase::InitShootFrom(float damage, float cri, float crf) {
    _des.Reset();
    _damage = damage;
    _CRI = cri;
    _CRF = crf;
    _shootCount = 0;
    _isCanMove = true;
}

// The three-argument call clears the target, so the new one must be stored after it. That call is
// virtual, so a kind's override of it runs for aimed shots too.
void BulletBase::InitShootFrom(float damage, float cri, float crf, EnemyBase* des) {
    InitShootFrom(damage, cri, crf);
    _des = des;
}

void BulletBase::Update() { OnUpdate(); }

void BulletBase::OnUpdate() {
    if (IsEndingState()) {
        RecirclItem();
        return;
    }
    if (!IsFlyingState() || !_isCanMove) return;
    // A homing shot flies along the aim it has just turned to, so its pose is read once and
    // written once, not worked out again between the turn and the step.
    engine::Transform& t = *transform();
    const engine::Vector3 here = t.position();
    engine::Vector3 heading;
    bool turned = false;
    if (EnemyBase* des = _des.Get(); des && des->gameObject()->activeInHierarchy() && des->mHealth > 0) {
        const engine::Vector3 aim = des->mHitPos ? des->mHitPos->position() : des->transform()->position();
        const engine::Vector3 dir = aim - here;
        // Closer than about 0.0001 units there is no usable direction to normalize; the shot then
        // keeps its present heading.
        if (dir.sqrMagnitude() > 1e-8f) {
            heading = dir.normalized();
            t.SetRotation(engine::Quaternion::LookRotation(heading));
            turned = true;
        }
    } else {
        // The target is dropped for good: if the same enemy object becomes active again, this shot
        // does not turn back to it.
        _des.Reset();
    }
    if (!turned) heading = t.forward();
    const engine::Vector3 next = here + heading * (mShootSpeed * engine::Time::deltaTime());
    t.SetPosition(next);
    // The hero's shot that lost its target (or never had one) flies level and never meets the
    // ground; past the field it is gone, or a long level keeps making more and flying them all.
    if (!_des && Source() == DamageSource::shot)
        if (PlayerBase* hero = Hero())
            if ((next - hero->transform()->position()).sqrMagnitude() > kMaxStraightFlight * kMaxStraightFlight)
                RecirclItem();
}

void BulletBase::DealHit(EnemyBase* enemy, float damage) {
    // With _CRI 0.25 and _CRF 2, a roll of 0.1 is critical and 10 damage becomes 20; a roll of 0.6
    // leaves it at 10.
    if (_CRI > 0) _isCRD = RandomUtil::RandomFromRange(0.0f, 1.0f) < _CRI;
    _currentDamage = _isCRD ? damage * _CRF : damage;
    enemy->AttackDamage(_currentDamage, false, 0, _isCRD);
    RunDamageRecord::Add(Source(), _currentDamage);
    if (PlayerBase* hero = Hero()) hero->CheckLifeSteal(_currentDamage);
}

void BulletBase::OnItemEntter(engine::Collider& other) {
    const int layer = other.gameObject()->layer();
    if (layer == LayerInfo::Enemy()) {
        // Target and nearest distance are cleared before the jump search, because FindNextTarget
        // reports success by whether _des was filled.
        _des.Reset();
        _isCanMove = false;
        _dis = std::numeric_limits<float>::max();
        EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>();
        if (!enemy) return;
        PlayerBase* hero = Hero();
        const float bnu = hero ? hero->mDataModel.BNU : 0.0f;
        float d = _damage;
        // Each jump weakens the hit by an equal step of the launch damage. With _damage 100, BNU
        // 2, BDP 0.5 and BDA 1 the three hits are 100, 75 and 50. The test for 1 also keeps the
        // division away from zero.
        if (bnu >= 1) {
            const PlayerDamgaInfoModle& m = hero->mDataModel;
            d = _damage * (1 - m.BDP / bnu * static_cast<float>(_shootCount) * m.BDA);
        }
        DealHit(enemy, d);
        // BNU is the number of jumps after the first hit: at 0 the shot ends at once, at 2 it can
        // hit three times.
        if (bnu <= static_cast<float>(_shootCount) || !FindNextTarget(enemy)) {
            RecirclItem();
            return;
        }
        _isCanMove = true;
        ++_shootCount;
    } else if (layer == LayerInfo::Ground()) {
        RecirclItem();
    }
}

// Picks the nearest living enemy within BRA of the shot, leaving out the one just hit. At most 128
// colliders are looked at, the size of the shared buffer.
bool BulletBase::FindNextTarget(EnemyBase* justHit) {
    PlayerBase* hero = Hero();
    const float radius = hero ? hero->mDataModel.BRA : 0.0f;
    const engine::Vector3 here = transform()->position();
    const int found = engine::Physics::OverlapSphere(here, radius, std::span<engine::Collider*>(gJumpHits),
                                                     1 << LayerInfo::Enemy());
    for (int i = 0; i < found; ++i) {
        EnemyBase* e = gJumpHits[static_cast<size_t>(i)]->gameObject()->GetComponentInParent<EnemyBase>();
        if (!e || e == justHit || e->mHealth <= 0) continue;
        const float dist = (e->transform()->position() - here).magnitude();
        if (dist < _dis) {
            _dis = dist;
            _des = e;
        }
    }
    return static_cast<bool>(_des);
}

void BulletBase::RecycleTo(const std::string& key) {
    // Contact, range limit and run end can all ask for recycling; this check keeps one object from
    // entering the free queue twice.
    if (!gameObject()->activeSelf()) return;
    _des.Reset();
    _shootCount = 0;
    if (mRender) mRender->Clear();
    gameObject()->SetActive(false);
    _isCanMove = false;
    BufferPool::instance()->EnQueuePool(key, gameObject());
}

void BulletBase::RecirclItem() {
    if (_key.empty()) _key = PoolKey();
    RecycleTo(_key);
}

}  // namespace game
