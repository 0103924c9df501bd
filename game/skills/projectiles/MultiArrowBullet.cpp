/*
 * Flies a side arrow with the base flight and jumps, and recycles it once it is too far from its
 * launch point.
 */
#include "game/skills/projectiles/MultiArrowBullet.h"

#include "engine/core/GameObject.h"

namespace game {

SW_COMPONENT(game::MultiArrowBullet)

void MultiArrowBullet::Reflect(engine::Reflector<MultiArrowBullet>& r) {
    r.Base<BulletBase>().Field("mKey", &MultiArrowBullet::mKey).Field("mMaxDistance", &MultiArrowBullet::mMaxDistance);
}

void MultiArrowBullet::InitShootFrom(float damage, float cri, float crf) {
    BulletBase::InitShootFrom(damage, cri, crf);
    // Distance is measured from here, so the launcher must place the arrow before this call.
    _from = transform()->position();
}

void MultiArrowBullet::OnUpdate() {
    BulletBase::OnUpdate();
    if (gameObject()->activeSelf() && (transform()->position() - _from).sqrMagnitude() > mMaxDistance * mMaxDistance)
        RecirclItem();
}

void MultiArrowBullet::RecirclItem() { RecycleTo(mKey); }

}  // namespace game
