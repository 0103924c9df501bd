/*
 * Places an arrow shower at the spot where the target stands when Shoot is called. There is no
 * timer here: the caller decides when to fire, and Shoot takes a shower under mArrowShowerKey,
 * positions and loads it, then activates it. GetData supplies copies of the mBullet template for
 * that key.
 */
#include "game/skills/launchers/PlayerArrowShowerCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/battle/hero/PlayerBase.h"
#include "game/skills/projectiles/ArrowShowerBullet.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::PlayerArrowShowerCtrl)

void PlayerArrowShowerCtrl::Reflect(engine::Reflector<PlayerArrowShowerCtrl>& r) {
    r.Field("mBullet", &PlayerArrowShowerCtrl::mBullet)
        .Field("mArrowShowerKey", &PlayerArrowShowerCtrl::mArrowShowerKey)
        .Field("mPlayerShootCount", &PlayerArrowShowerCtrl::mPlayerShootCount);
}

void PlayerArrowShowerCtrl::Awake() {
    if (mBullet) mBullet->gameObject()->SetActive(false);
}

void PlayerArrowShowerCtrl::GetData(const std::string& key, std::function<void(engine::GameObject*)> callBack) {
    if (key != mArrowShowerKey || !callBack || !mBullet) return;
    engine::GameObject* copy = SkillContext::MakeCopy(mBullet->gameObject());
    if (copy)
        if (auto* shower = copy->GetComponent<ArrowShowerBullet>()) shower->mKey = mArrowShowerKey;
    callBack(copy);
}

void PlayerArrowShowerCtrl::Shoot(EnemyBase* enemy) {
    if (!enemy) return;
    ArrowShowerBullet* shower = SkillContext::Take<ArrowShowerBullet>(this, mArrowShowerKey);
    if (!shower) return;
    const PlayerDamgaInfoModle& stats = SkillContext::Hero()->mDataModel;
    const engine::Vector3 p = enemy->transform()->position();
    // Takes x and z from the enemy but sets the height to 0, so the shower doesn't depend on how
    // high the target's pivot sits.
    shower->transform()->SetPositionAndRotation(engine::Vector3{p.x, 0, p.z}, engine::Quaternion::identity());
    // Passes the full base attack, without a TDA reduction, and the target along with it.
    shower->InitShootFrom(stats.BaseATK(), stats.CRI, stats.CRF, enemy);
    shower->mShootSpeed = stats.BTS;
    shower->gameObject()->SetActive(true);
}

}  // namespace game
