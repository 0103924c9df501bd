#include "game/skills/projectiles/BlackHoleBullet.h"

#include "engine/core/GameObject.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/flow/RunDamageRecord.h"
#include "game/core/util/LayerInfo.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::BlackHoleBullet)

void BlackHoleBullet::Reflect(engine::Reflector<BlackHoleBullet>& r) {
    r.Base<BulletBase>()
        .Field("mKey", &BlackHoleBullet::mKey)
        .Field("mEffect", &BlackHoleBullet::mEffect)
        .Field("mCollider", &BlackHoleBullet::mCollider)
        .Field("mLifeTime", &BlackHoleBullet::mLifeTime);
}

void BlackHoleBullet::InitShootFrom(float damage, float cri, float crf) {
    // The numbers are not kept: a black hole swallows, it does not hit.
    (void)damage;
    (void)cri;
    (void)crf;
    if (mEffect) {
        mEffect->SetActive(true);
        EffectManager::instance()->PlayEff(mEffect);
    }
}

void BlackHoleBullet::OnEnable() {
    // The hole is armed before it is switched on; its clock starts when it appears.
    if (mLifeTime > 0) StartRoutine(CloseAfterEffect());
    SkillContext::PlaySound(gameObject());
}

engine::Routine BlackHoleBullet::CloseAfterEffect() {
    co_await engine::Wait::Seconds(mLifeTime);
    RecirclItem();
}

void BlackHoleBullet::OnItemEntter(engine::Collider& other) {
    if (other.gameObject()->layer() != LayerInfo::Enemy()) return;
    EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>();
    if (!enemy || enemy->mData().is_BOSS || enemy->mData().is_Elite || enemy->isDead()) return;
    // What the swallow took counts as this weapon's damage.
    if (enemy->mHealth > 0) RunDamageRecord::Add(DamageSource::blackhole, enemy->mHealth);
    enemy->BlackHoleKill();
}

void BlackHoleBullet::RecirclItem() {
    if (!gameObject()->activeSelf()) return;
    StopAllRoutines();
    RecycleTo(mKey);
}

}  // namespace game
