/*
 * Keeps a list of the enemies inside a circular area and damages them on entry and again on each
 * tick until its time is up. InitShootFrom sizes the area and the look, while trigger events and
 * enemy deaths maintain the list that OnUpdate walks. Recycling empties the list and resets both
 * clocks, so the next launch of a pooled object starts from zero.
 */
#include "game/skills/projectiles/ArrowShowerBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/stats/PlayerDamgaInfoModle.h"
#include "game/core/flow/GameEvent.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/util/LayerInfo.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::ArrowShowerBullet)

void ArrowShowerBullet::Reflect(engine::Reflector<ArrowShowerBullet>& r) {
    r.Base<BulletBase>()
        .Field("mKey", &ArrowShowerBullet::mKey)
        .Field("mEffect", &ArrowShowerBullet::mEffect)
        .Field("mCollider", &ArrowShowerBullet::mCollider)
        .Field("mAttackBetween", &ArrowShowerBullet::mAttackBetween)
        .Field("mAttackTime", &ArrowShowerBullet::mAttackTime)
        .Field("mDamageRate", &ArrowShowerBullet::mDamageRate)
        .Field("mEffects", &ArrowShowerBullet::mEffects)
        .Field("mEffectScaleRate", &ArrowShowerBullet::mEffectScaleRate);
}

void ArrowShowerBullet::OnCreate() {
    _items.reserve(64);
    GameEvent::OnEnemyDead.Add(this, &ArrowShowerBullet::OnEnemyDead);
}

void ArrowShowerBullet::OnRemove() { GameEvent::OnEnemyDead.Remove(this, &ArrowShowerBullet::OnEnemyDead); }

void ArrowShowerBullet::InitShootFrom(float damage, float cri, float crf, EnemyBase* des) {
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    // Without stats the radius falls back to 5. An ASR of 4 with a scale rate of 1.1 scales the
    // parts to 4.4.
    const float radius = stats ? stats->ASR : 5.0f;
    if (mCollider) mCollider->radius = radius;
    const float s = mEffectScaleRate * radius;
    for (engine::Transform* part : mEffects)
        if (part) part->SetLocalScale(engine::Vector3{s, s, s});
    if (mEffect) {
        mEffect->SetActive(true);
        EffectManager::instance()->PlayEff(mEffect);
    }
    BulletBase::InitShootFrom(damage, cri, crf, des);
    SkillContext::PlaySound(gameObject());
}

void ArrowShowerBullet::OnUpdate() {
    // Both clocks stand still in an ending state, so the shower neither ticks nor expires then.
    if (SkillContext::IsEndingState()) return;
    // Checked before the tick, so the frame in which the shower expires deals no more damage.
    if (_cd >= mAttackTime) {
        RecirclItem();
        return;
    }
    if (_slcd >= mAttackBetween) {
        // By index: a hit may end an enemy, whose death event edits the list.
        for (size_t i = 0; i < _items.size(); ++i)
            if (EnemyBase* e = _items[i].Get()) DealHit(e, _damage * mDamageRate);
        // Time beyond the interval is dropped, so one long frame gives one tick, not several.
        _slcd = 0;
    }
    const float dt = engine::Time::deltaTime();
    _slcd += dt;
    _cd += dt;
}

void ArrowShowerBullet::OnItemEntter(engine::Collider& other) {
    if (other.gameObject()->layer() != LayerInfo::Enemy()) return;
    EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>();
    if (!enemy) return;
    // Dealt on each entry, even for an enemy already listed; the search below only keeps it from
    // being listed twice and so hit twice per tick.
    DealHit(enemy, _damage);
    for (const auto& e : _items)
        if (e == enemy) return;
    _items.emplace_back(enemy);
}

void ArrowShowerBullet::OnItemExit(engine::Collider& other) {
    if (other.gameObject()->layer() != LayerInfo::Enemy()) return;
    Remove(other.gameObject()->GetComponentInParent<EnemyBase>());
}

void ArrowShowerBullet::OnEnemyDead(EnemyBase& enemy) { Remove(&enemy); }

void ArrowShowerBullet::Remove(EnemyBase* enemy) {
    // The parent lookup in OnItemExit can come back null.
    if (!enemy) return;
    for (auto it = _items.begin(); it != _items.end(); ++it)
        if (*it == enemy) {
            // Erasing ends the iterator's validity, hence the immediate return; entries are
            // unique, so there is no second one to find.
            _items.erase(it);
            return;
        }
}

void ArrowShowerBullet::RecirclItem() {
    // An inactive shower ignores the call, so it is not recycled again.
    if (!gameObject()->activeSelf()) return;
    _items.clear();
    _cd = 0;
    _slcd = 0;
    RecycleTo(mKey);
}

}  // namespace game
