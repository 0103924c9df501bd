/*
 * Drives a ball that keeps choosing random enemies and hitting them. Launch raises _ChangeDes, the
 * next update draws a target, and a hit or a lost target leads to another draw. When too few
 * enemies remain, the launcher is told through mCtrl.
 */
#include "game/skills/projectiles/ReboundBullet.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/core/util/LayerInfo.h"
#include "game/core/util/RandomUtil.h"
#include "game/skills/launchers/PlayerReboundCtrl.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::ReboundBullet)

void ReboundBullet::Reflect(engine::Reflector<ReboundBullet>& r) {
    r.Base<BulletBase>().Field("mKey", &ReboundBullet::mKey);
}

void ReboundBullet::Launch(float cri, float crf) {
    _CRI = cri;
    _CRF = crf;
    _des.Reset();
    _ChangeDes = true;
}

void ReboundBullet::OnUpdate() {
    if (SkillContext::IsEndingState()) {
        RecirclItem();
        return;
    }
    if (_ChangeDes) {
        _ChangeDes = false;
        LevelBase* level = LevelBase::Current();
        const EnemyControl* spawner = level ? level->mEnemyCtrl : nullptr;
        if (!spawner || spawner->mCurrenLevelEnemies().size() < 2) {
            if (mCtrl)
                mCtrl->OnBulletShootEnd();
            else
                RecirclItem();
            return;
        }
        const auto& enemies = spawner->mCurrenLevelEnemies();
        // The upper bound has to be exclusive, since the result is used directly as an index.
        _des = enemies[static_cast<size_t>(RandomUtil::RandomFromRange(0, static_cast<int>(enemies.size())))];
    }
    if (!SkillContext::IsPlaying()) return;
    engine::Transform& t = *transform();
    EnemyBase* des = _des.Get();
    if (des && des->gameObject()->activeInHierarchy() && des->mHealth > 0) {
        const engine::Vector3 aim = des->mHitPos ? des->mHitPos->position() : des->transform()->position();
        const engine::Vector3 dir = aim - t.position();
        if (dir.sqrMagnitude() > 1e-8f) t.SetRotation(engine::Quaternion::LookRotation(dir.normalized()));
    } else {
        // The new target is drawn on the next update; for this frame the ball flies on along its
        // old heading.
        _ChangeDes = true;
    }
    t.SetPosition(t.position() + t.forward() * (mShootSpeed * engine::Time::deltaTime()));
}

void ReboundBullet::OnItemEntter(engine::Collider& other) {
    if (other.gameObject()->layer() != LayerInfo::Enemy()) return;
    EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>();
    if (!enemy) return;
    // Clearing the target is what makes the next update ask for another enemy.
    _des.Reset();
    _dis = std::numeric_limits<float>::max();
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    // Damage comes from the hero's present stats at each hit, not from a launch value: BaseATK 100
    // with RDA 0.3 gives 70.
    const float damage = stats ? stats->BaseATK() * (1 - stats->RDA) : 0.0f;
    DealHit(enemy, damage);
    SkillContext::PlaySound(gameObject());
}

void ReboundBullet::RecirclItem() {
    if (!gameObject()->activeSelf()) return;
    _ChangeDes = false;
    RecycleTo(mKey);
    // The ball is already inactive when the launcher hears of it, so a call back into this method
    // returns at the first check.
    if (mCtrl) mCtrl->OnBulletShootEnd();
}

}  // namespace game
