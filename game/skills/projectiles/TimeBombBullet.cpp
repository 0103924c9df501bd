/*
 * Throws a bomb along a curve by tween, then opens a blast volume for a set time. InitShootFrom
 * fixes the aim and starts the tween, whose end calls Blast; Blast starts the routine that
 * recycles the bomb. Damage comes from trigger contacts with enemies.
 */
#include "game/skills/projectiles/TimeBombBullet.h"

#include "engine/core/GameObject.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/core/util/LayerInfo.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::TimeBombBullet)

void TimeBombBullet::Reflect(engine::Reflector<TimeBombBullet>& r) {
    r.Base<BulletBase>()
        .Field("mKey", &TimeBombBullet::mKey)
        .Field("mAnimator", &TimeBombBullet::mAnimator)
        .Field("mFlyTime", &TimeBombBullet::mFlyTime)
        .Field("mCenterPosRate", &TimeBombBullet::mCenterPosRate)
        .Field("mBlast", &TimeBombBullet::mBlast)
        .Field("mBombTime", &TimeBombBullet::mBombTime);
}

void TimeBombBullet::InitShootFrom(float damage, float cri, float crf, EnemyBase* des) {
    if (mAnimator && mAnimator->runtimeController()) mAnimator->Play("BombFly", 0, 0.0f);
    if (mBlast) mBlast->SetEnabled(false);
    const engine::Vector3 start = transform()->position();
    const engine::Vector3 at = des ? des->transform()->position() : start;
    // The aim is fixed at launch, at height 0.5, so a walking enemy can leave it; without an enemy
    // the bomb comes down where it stands.
    _desPos = engine::Vector3{at.x, 0.5f, at.z};
    // At rate 0.5 this is the midpoint: start (0, 4, 0) and aim (10, 0.5, 0) give (5, 2.25, 0). A
    // larger y rate lifts the arc.
    _P1 = engine::Vector3{(start.x + _desPos.x) * mCenterPosRate.x, (start.y + _desPos.y) * mCenterPosRate.y,
                          (start.z + _desPos.z) * mCenterPosRate.z};
    BulletBase::InitShootFrom(damage, cri, crf, des);
    // A flight left over from an earlier throw would pull the bomb along two curves.
    _fly.Kill();
    // P0 is the bomb's position at each update, not at launch: the arc bends towards the aim
    // as it goes, which lands it exactly on the aim point at t = 1.
    _fly = engine::Tweens::Virtual(0.0f, 1.0f, mFlyTime,
                                   [this](float t) {
                                       const engine::Vector3 p0 = transform()->position();
                                       const float u = 1 - t;
                                       transform()->SetPosition(p0 * (u * u) + _P1 * (2 * t * u) + _desPos * (t * t));
                                   })
               .SetEase(mAnimationEase)
               .OnComplete([this] { Blast(); })
               .SetTarget(this);
}

void TimeBombBullet::Blast() {
    if (mAnimator && mAnimator->runtimeController()) mAnimator->Play("Bomb", 0, 0.0f);
    if (mBlast) mBlast->SetEnabled(true);
    SkillContext::PlaySound(gameObject());
    StartRoutine(EndAfterBlast());
}

engine::Routine TimeBombBullet::EndAfterBlast() {
    co_await engine::Wait::Seconds(mBombTime);
    RecirclItem();
}

// The tween's callbacks hold a bare this, so it must not outlive the bomb.
void TimeBombBullet::OnRemove() { _fly.Kill(); }

// The base step is not called, because the tween alone moves the bomb.
void TimeBombBullet::OnUpdate() {
    if (SkillContext::IsEndingState()) RecirclItem();
}

void TimeBombBullet::OnItemEntter(engine::Collider& other) {
    if (other.gameObject()->layer() != LayerInfo::Enemy()) return;
    if (EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>()) DealHit(enemy, 2 * _damage);
}

void TimeBombBullet::RecirclItem() {
    if (!gameObject()->activeSelf()) return;
    // Flight and pending end are both stopped, or they would act on the bomb's next launch.
    _fly.Kill();
    StopAllRoutines();
    if (mBlast) mBlast->SetEnabled(false);
    RecycleTo(mKey);
}

}  // namespace game
