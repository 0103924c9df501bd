/*
 * Ties a collider's life to the physics world: enabling takes a slot there, and disabling gives it
 * back and reports leaves for pairs already announced. Bounds come from the world's stored shape
 * where there is one, while closest points use a shape built on the spot.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// After OnDisable the slot is already -1 and nothing happens here; otherwise the collider's pairs
// end without leave events being queued for them.
Collider::~Collider() {
    // Torn down without its hooks (world teardown): leave quietly.
    if (_slot >= 0) PhysicsWorld::Get().Unregister(*this, false);
}

void Collider::OnEnable() { PhysicsWorld::Get().Register(*this); }
void Collider::OnDisable() { PhysicsWorld::Get().Unregister(*this, true); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject() ? gameObject()->GetComponent<Rigidbody>() : nullptr; }

Aabb Collider::bounds() const {
    if (const WorldShape* s = PhysicsWorld::Get().shapeOf(*this)) return s->bounds;
    // With no stored shape to read, build one from the collider as it is now.
    return shapes::Build(*this).bounds;
}

// Builds the shape on each call, so a radius or size edited since the last step counts here
// already.
Vector3 Collider::ClosestPoint(Vector3 p) const { return shapes::ClosestPoint(shapes::Build(*this), p); }

void Collider::Reflect(Reflector<Collider>& r) {
    r.Field("center", &Collider::center)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("navObstacle", &Collider::navObstacle)
        .Field("bounciness", &Collider::bounciness)
        .Field("friction", &Collider::friction);
}
void SphereCollider::Reflect(Reflector<SphereCollider>& r) {
    r.Base<Collider>().Field("radius", &SphereCollider::radius);
}
void CapsuleCollider::Reflect(Reflector<CapsuleCollider>& r) {
    r.Base<Collider>().Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
}
void BoxCollider::Reflect(Reflector<BoxCollider>& r) { r.Base<Collider>().Field("size", &BoxCollider::size); }

SW_COMPONENT(SphereCollider)
SW_COMPONENT(CapsuleCollider)
SW_COMPONENT(BoxCollider)

}  // namespace engine
