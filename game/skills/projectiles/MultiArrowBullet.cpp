#include "game/skills/projectiles/MultiArrowBullet.h"

namespace game {

SW_COMPONENT(game::MultiArrowBullet)

void MultiArrowBullet::Reflect(engine::Reflector<MultiArrowBullet>& r) {
    r.Base<BulletBase>().Field("mKey", &MultiArrowBullet::mKey);
}

void MultiArrowBullet::RecirclItem() { RecycleTo(mKey); }

}  // namespace game
