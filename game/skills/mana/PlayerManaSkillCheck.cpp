/*
 * Turns trigger contacts with enemy colliders into hits of the owning spell, which works out the
 * damage itself.
 */
#include "game/skills/mana/PlayerManaSkillCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/battle/enemies/EnemyBase.h"
#include "game/core/util/LayerInfo.h"
#include "game/skills/mana/PlayerManaSkillItem.h"

namespace game {

SW_COMPONENT(game::PlayerManaSkillCheck)

void PlayerManaSkillCheck::Reflect(engine::Reflector<PlayerManaSkillCheck>& r) {
    r.Field("mParent", &PlayerManaSkillCheck::mParent);
}

void PlayerManaSkillCheck::Awake() {
    // The parent search runs only when the template left the reference unset.
    if (!mParent) mParent = gameObject()->GetComponentInParent<PlayerManaSkillItem>();
}

void PlayerManaSkillCheck::OnTriggerEnter(engine::Collider& other) {
    if (!mParent || other.gameObject()->layer() != LayerInfo::Enemy()) return;
    // The collider may sit on a child of the enemy.
    if (EnemyBase* enemy = other.gameObject()->GetComponentInParent<EnemyBase>()) mParent->Hit(*enemy);
}

}  // namespace game
