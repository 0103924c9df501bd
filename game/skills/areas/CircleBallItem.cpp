/*
 * Turns a ball's touch into damage: it filters for live enemies, applies the slow, picks either a
 * finishing blow or a rolled hit, then feeds the same amount to the run's record and the hero's
 * life steal.
 */
#include "game/skills/areas/CircleBallItem.h"

#include "engine/core/GameObject.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/core/flow/RunDamageRecord.h"
#include "game/core/util/LayerInfo.h"
#include "game/skills/areas/CriticalRoll.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::CircleBallItem)

void CircleBallItem::Reflect(engine::Reflector<CircleBallItem>& r) { r.Field("isInside", &CircleBallItem::isInside); }

void CircleBallItem::MoveToPos(engine::Vector3 pos) {
    _localMove.Kill();
    _localMove = engine::Tweens::DoLocalMove(transform(), pos, 1.0f).SetEase(engine::Ease::Linear);
}

void CircleBallItem::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != LayerInfo::Enemy()) return;
    EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>();
    PlayerBase* hero = SkillContext::Hero();
    if (!enemy || !hero || enemy->mHealth <= 0) return;
    const PlayerDamgaInfoModle& s = hero->mDataModel;
    if (s.OSW > 0) enemy->UpdateSpeed(enemy->mIsFiledSlowDown, true);
    bool isKill = false;
    bool critical = false;
    // An enemy with 15 of 100 health left takes exactly 15 as a kill, with no critical roll. The
    // maximum is tested first because it is the divisor.
    if (s.OKL && enemy->mMaxHealth() > 0 && enemy->mHealth / enemy->mMaxHealth() <= 0.2f) {
        _damage = enemy->mHealth;
        isKill = true;
    } else {
        _isCRD = false;
        // ATK 10, ATR 2, ODA 1.5 and ONU 3 give 10 * 2 * 1.5 / 3 = 10 a hit. Below the limits the
        // plain ATK * ATR stands, which also avoids a division by zero.
        _damage = s.ONU < 1 || s.ODA < 0.001f ? s.ATK * s.ATR : s.ATK * s.ATR * s.ODA / s.ONU;
        _damage = CriticalRoll::Apply(_damage, s.CRI, s.CRF, _isCRD);
        critical = _isCRD;
    }
    enemy->AttackDamage(_damage, isKill, 2, critical);
    RunDamageRecord::Add(DamageSource::orb, _damage);
    hero->CheckLifeSteal(_damage);
}

}  // namespace game
