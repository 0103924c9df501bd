/*
 * Drags ordinary enemies towards its centre and swallows those that touch it, leaving bosses and
 * elites alone. A routine started on enabling limits its life, OnUpdate does the pulling and the
 * trigger callback does the swallowing.
 */
#include "game/skills/projectiles/BlackHoleBullet.h"

#include <array>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/core/fx/EffectManager.h"
#include "game/core/flow/RunDamageRecord.h"
#include "game/core/util/LayerInfo.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::BlackHoleBullet)

namespace {
// One pull query at a time on the main loop; a shared buffer keeps it allocation-free.
std::array<engine::Collider*, 128> gPullHits;
}  // namespace

void BlackHoleBullet::Reflect(engine::Reflector<BlackHoleBullet>& r) {
    r.Base<BulletBase>()
        .Field("mKey", &BlackHoleBullet::mKey)
        .Field("mEffect", &BlackHoleBullet::mEffect)
        .Field("mCollider", &BlackHoleBullet::mCollider)
        .Field("mLifeTime", &BlackHoleBullet::mLifeTime)
        .Field("mPullRadius", &BlackHoleBullet::mPullRadius)
        .Field("mPullSpeed", &BlackHoleBullet::mPullSpeed);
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

void BlackHoleBullet::OnUpdate() {
    BulletBase::OnUpdate();
    // Tested after the base update, so a hole that was switched off during it pulls nothing. A
    // radius or speed of 0 turns the pull off.
    if (mPullRadius <= 0 || mPullSpeed <= 0 || !gameObject()->activeSelf() || !SkillContext::IsPlaying()) return;
    const engine::Vector3 here = transform()->position();
    // The buffer limits one query to 128 colliders. The shift turns the layer number into a mask
    // bit: layer 3 would give 8.
    const int found = engine::Physics::OverlapSphere(here, mPullRadius, std::span<engine::Collider*>(gPullHits),
                                                     1 << LayerInfo::Enemy());
    const float step = mPullSpeed * engine::Time::deltaTime();
    for (int i = 0; i < found; ++i) {
        EnemyBase* e = gPullHits[static_cast<size_t>(i)]->gameObject()->GetComponentInParent<EnemyBase>();
        if (!e || e->mData().is_BOSS || e->mData().is_Elite || e->mHealth <= 0) continue;
        engine::Transform* t = e->transform();
        engine::Vector3 to = here - t->position();
        // Height is ignored, so enemies slide level and the distance is measured on the ground
        // plane.
        to.y = 0;
        const float d = to.magnitude();
        // An enemy already at the centre would otherwise cause a division by zero.
        if (d < 1e-3f) continue;
        // Moves by the step or the distance left, whichever is smaller, so no move overshoots the
        // centre. At speed 6 and a frame of 0.02 s the step is 0.12: an enemy 3 away covers 4 % of
        // the way, one 0.1 away lands on the centre.
        t->SetPosition(t->position() + to * (std::min(step, d) / d));
    }
}

void BlackHoleBullet::OnItemEntter(engine::Collider& other) {
    if (other.gameObject()->layer() != LayerInfo::Enemy()) return;
    EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>();
    if (!enemy || enemy->mData().is_BOSS || enemy->mData().is_Elite || enemy->isDead()) return;
    // What the swallow took counts as this weapon's damage.
    if (enemy->mHealth > 0) RunDamageRecord::Add(DamageSource::blackhole, enemy->mHealth);
    // Has to follow the record, which needs the health the enemy still had.
    enemy->BlackHoleKill();
}

void BlackHoleBullet::RecirclItem() {
    if (!gameObject()->activeSelf()) return;
    // Cancels a lifetime timer that is still waiting; left running, it could close the hole early
    // in its next use from the pool.
    StopAllRoutines();
    RecycleTo(mKey);
}

}  // namespace game
