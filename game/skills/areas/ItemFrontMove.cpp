/*
 * Resets the object to its parent's origin on enabling, then advances it each frame by speed times
 * frame time, so the pace doesn't depend on frame rate.
 */
#include "game/skills/areas/ItemFrontMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

SW_COMPONENT(game::ItemFrontMove)

void ItemFrontMove::Reflect(engine::Reflector<ItemFrontMove>& r) { r.Field("mMoveSpeed", &ItemFrontMove::mMoveSpeed); }

void ItemFrontMove::OnEnable() { transform()->SetLocalPosition(engine::Vector3{}); }

void ItemFrontMove::Update() {
    engine::Transform* t = transform();
    t->SetPosition(t->position() + t->forward() * (mMoveSpeed * engine::Time::deltaTime()));
}

}  // namespace game
