/*
 * Sends out one ball that is used over and over. Awake gives the ball its owner and key and hides
 * it, Update launches it once the battle allows, and OnBulletShootEnd clears the flag that holds
 * Update back while the ball is out.
 */
#include "game/skills/launchers/PlayerReboundCtrl.h"

#include "engine/core/GameObject.h"
#include "game/battle/level/EnemyControl.h"
#include "game/battle/level/LevelBase.h"
#include "game/battle/stats/PlayerDamgaInfoModle.h"
#include "game/skills/projectiles/ReboundBullet.h"
#include "game/skills/projectiles/SkillContext.h"

namespace game {

SW_COMPONENT(game::PlayerReboundCtrl)

void PlayerReboundCtrl::Reflect(engine::Reflector<PlayerReboundCtrl>& r) {
    r.Field("mBullet", &PlayerReboundCtrl::mBullet).Field("mReboundKey", &PlayerReboundCtrl::mReboundKey);
}

void PlayerReboundCtrl::Awake() {
    if (!mBullet) return;
    mBullet->mCtrl = this;
    mBullet->mKey = mReboundKey;
    mBullet->gameObject()->SetActive(false);
}

void PlayerReboundCtrl::Update() {
    const PlayerDamgaInfoModle* stats = SkillContext::Stats();
    // Without the _isOnShoot test the ball would be put back at the origin and launched again
    // every frame.
    if (!mBullet || !stats || !stats->RIC || _isOnShoot || !SkillContext::IsGameing()) return;
    LevelBase* level = LevelBase::Current();
    if (!level || !level->mEnemyCtrl || level->mEnemyCtrl->mCurrenLevelEnemies().empty()) return;
    _isOnShoot = true;
    // The ball flies in world space, whatever the tower's own placement.
    mBullet->transform()->SetPosition(engine::Vector3{});
    // Position and launch values are set before the object is switched on.
    mBullet->Launch(stats->CRI, stats->CRF);
    mBullet->gameObject()->SetActive(true);
}

void PlayerReboundCtrl::OnBulletShootEnd() {
    _isOnShoot = false;
    if (mBullet) mBullet->RecirclItem();
}

}  // namespace game
