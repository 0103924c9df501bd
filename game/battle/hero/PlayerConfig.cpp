/*
 * Hides the shot and volley templates when the hero model wakes and derives the volley's pool key
 * from the shot's id.
 */
#include "game/battle/hero/PlayerConfig.h"

#include "game/battle/hero/PlayerShootCheck.h"
#include "game/battle/hero/PlayerShot.h"

namespace game {

SW_COMPONENT(game::PlayerConfig)

void PlayerConfig::Reflect(engine::Reflector<PlayerConfig>& r) {
    r.Field("InsideBall", &PlayerConfig::InsideBall)
        .Field("mBullet", &PlayerConfig::mBullet)
        .Field("mAnimator", &PlayerConfig::mAnimator)
        .Field("mRangeAnimationTime", &PlayerConfig::mRangeAnimationTime)
        .Field("mCheck", &PlayerConfig::mCheck)
        .Field("mAttackRate", &PlayerConfig::mAttackRate)
        .Field("mShootEffect", &PlayerConfig::mShootEffect);
}

// A model without an animator turns the object that carries this component instead.
engine::Transform* PlayerConfig::ModelTransform() const {
    return mAnimator ? mAnimator->transform() : transform();
}

void PlayerConfig::Awake() {
    // The templates stay on the model, hidden; the pool hands out copies of them.
    if (mBullet) mBullet->gameObject()->SetActive(false);
    if (mCheck) {
        mCheck->gameObject()->SetActive(false);
        // A shot id of 7 gives "BulletSootCheck_7"; a model with no shot template gets
        // "BulletSootCheck_0".
        mCheck->mKey = "BulletSootCheck_" + std::to_string(mBullet ? mBullet->ShotId() : 0);
    }
}

}  // namespace game
