/*
 * Adds a single jump per life to the base enemy. The first hit moves it to a random point on a
 * ring around the world origin, turns it to its destination and then passes the damage on to the
 * base class; UpdateData rearms the jump at each spawn.
 */
#include "game/battle/enemies/EnemyBlink.h"

#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavAgent.h"
#include "game/core/util/RandomUtil.h"

namespace game {

void EnemyBlink::Reflect(engine::Reflector<EnemyBlink>& r) {
    r.Base<EnemyBase>().Field("mBlinkRange", &EnemyBlink::mBlinkRange).Field("mBlinkEffect", &EnemyBlink::mBlinkEffect);
}
SW_COMPONENT(EnemyBlink)

void EnemyBlink::UpdateData() {
    EnemyBase::UpdateData();
    _isBlinked = false;
    if (mBlinkEffect) mBlinkEffect->SetActive(false);
}

void EnemyBlink::AttackDamage(float damage, bool isKill, int mEffectType, bool isCR) {
    if (!_isBlinked && !_isDead) {
        // The jump comes before the damage, so even a deadly first hit triggers it, and the damage
        // event reports the new position.
        _isBlinked = true;
        ShowEffect(mBlinkEffect);
        const float angle = RandomUtil::RandomFromRange(0.0f, 2.0f * engine::Mathf::PI);
        const float radius = RandomUtil::RandomFromRange(mBlinkRange.x, mBlinkRange.y);
        const engine::Vector3 here = transform()->position();
        // Angle PI/2 and radius 4 give x 0 and z 4; the height is kept.
        const engine::Vector3 to{std::cos(angle) * radius, here.y, std::sin(angle) * radius};
        // A running agent holds its own position, so it is warped; otherwise the transform is set
        // directly.
        if (mAgent && mAgent->isActiveAndEnabled())
            mAgent->Warp(to);
        else
            transform()->SetPosition(to);
        if (_des) {
            engine::Vector3 look = _des->position();
            // Levelled to its own height so that it turns without tilting; an identical point
            // would give no direction.
            look.y = to.y;
            if (look != to) transform()->LookAt(look);
        }
    }
    EnemyBase::AttackDamage(damage, isKill, mEffectType, isCR);
}

}  // namespace game
