/*
 * Flies a ring arrow with the base flight but replaces the base hit, so the first enemy contact
 * ends it. It also ends on the ground or too far from its launch point.
 */
#include "game/skills/projectiles/TowerBullet.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/core/util/LayerInfo.h"

namespace game {

SW_COMPONENT(game::TowerBullet)

void TowerBullet::Reflect(engine::Reflector<TowerBullet>& r) { r.Base<BulletBase>().Field("mKey", &TowerBullet::mKey).Field("mMaxDistance", &TowerBullet::mMaxDistance); }

void TowerBullet::OnItemEntter(engine::Collider& other) {
    const int layer = other.gameObject()->layer();
    if (layer == LayerInfo::Enemy()) {
        // Several enemies can be touched in one physics step; after the first contact the arrow is
        // inactive, and the others take no damage from it.
        if (!gameObject()->activeSelf()) return;
        _des.Reset();
        _isCanMove = false;
        _dis = std::numeric_limits<float>::max();
        if (EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>()) DealHit(enemy, _damage);
        RecirclItem();
    } else if (layer == LayerInfo::Ground()) {
        RecirclItem();
    }
}

void TowerBullet::InitShootFrom(float damage, float cri, float crf) {
    BulletBase::InitShootFrom(damage, cri, crf);
    // The range check starts here, so the arrow must be placed before it is initialized.
    _from = transform()->position();
}

void TowerBullet::OnUpdate() {
    BulletBase::OnUpdate();
    if (gameObject()->activeSelf() && (transform()->position() - _from).sqrMagnitude() > mMaxDistance * mMaxDistance)
        RecirclItem();
}

void TowerBullet::RecirclItem() { RecycleTo(mKey); }

}  // namespace game
