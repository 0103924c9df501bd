/*
 * Links a body part to the tower among its parents, unless the scene has set the link already.
 */
#include "game/battle/hero/PlayerBody.h"

#include "engine/core/GameObject.h"
#include "game/battle/hero/PlayerBase.h"

namespace game {

SW_COMPONENT(game::PlayerBody)

void PlayerBody::Reflect(engine::Reflector<PlayerBody>& r) { r.Field("mPalyer", &PlayerBody::mPalyer); }

void PlayerBody::Awake() {
    if (!mPalyer) mPalyer = gameObject()->GetComponentInParent<PlayerBase>();
}

}  // namespace game
