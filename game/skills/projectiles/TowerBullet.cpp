#include "game/skills/projectiles/TowerBullet.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/core/util/LayerInfo.h"

namespace game {

SW_COMPONENT(game::TowerBullet)

void TowerBullet::Reflect(engine::Reflector<TowerBullet>& r) { r.Base<BulletBase>().Field("mKey", &TowerBullet::mKey); }

void TowerBullet::OnItemEntter(engine::Collider& other) {
    const int layer = other.gameObject()->layer();
    if (layer == LayerInfo::Enemy()) {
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

void TowerBullet::RecirclItem() { RecycleTo(mKey); }

}  // namespace game
