/*
 * Forwards the static physics calls to the one PhysicsWorld, which owns the matrix, gravity, grid
 * and slots; no state is kept here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? &collider->gameObject()->transform() : nullptr; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().SetIgnore(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // A set bit means the layers collide, hence the negation: after ignoring 3 with 5, bit 5 of
    // layer 3's mask is clear and this returns true.
    return !((PhysicsWorld::Get().layerMask(a) >> (b & 31)) & 1u);
}
int Physics::GetLayerCollisionMask(int layer) { return int(PhysicsWorld::Get().layerMask(layer)); }
Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity; }
void Physics::SetGravity(Vector3 g) { PhysicsWorld::Get().gravity = g; }
float Physics::cellSize() { return PhysicsWorld::Get().cellSize(); }
// Zero, negative or unchanged sizes are ignored; any other size queues every live collider for
// rebuilding.
void Physics::SetCellSize(float metres) { PhysicsWorld::Get().SetCellSize(metres); }
void Physics::ResetSettings() { PhysicsWorld::Get().ResetSettings(); }

int Physics::OverlapSphere(Vector3 c, float r, std::span<Collider*> out, int mask, QueryTriggers t) {
    return PhysicsWorld::Get().OverlapSphere(c, r, out, mask, t);
}
void Physics::OverlapSphere(Vector3 c, float r, std::vector<Collider*>& out, int mask, QueryTriggers t) {
    PhysicsWorld::Get().OverlapSphere(c, r, out, mask, t);
}
bool Physics::Raycast(Vector3 o, Vector3 d, RaycastHit& hit, float maxDistance, int mask, QueryTriggers t) {
    // A one-element span keeps just the nearest hit, and the final true ends the cell walk once
    // that hit lies before the next cell edge. On a miss, hit is left unwritten.
    return PhysicsWorld::Get().Raycast(o, d, maxDistance, mask, t, std::span<RaycastHit>(&hit, 1), true) > 0;
}
int Physics::RaycastAll(Vector3 o, Vector3 d, std::span<RaycastHit> out, float maxDistance, int mask,
                        QueryTriggers t) {
    return PhysicsWorld::Get().Raycast(o, d, maxDistance, mask, t, out, false);
}
void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }
// Trigger callbacks run inside this call, so behaviours may have disabled colliders by the time it
// returns.
void Physics::Simulate(float dt) { PhysicsWorld::Get().Step(dt); }
int Physics::colliderCount() { return PhysicsWorld::Get().colliderCount(); }
int Physics::touchingPairCount() { return PhysicsWorld::Get().touchingPairCount(); }

}  // namespace engine
