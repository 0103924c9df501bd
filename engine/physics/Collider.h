#pragma once
// Collision volumes. The layer comes from the object; a collider takes part while it is
// enabled and its object is active. Triggers report enter and leave to the behaviours of
// both objects; solid colliders stop rigid bodies and can be marked as obstacles that
// navigation agents steer around.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace engine {

template <class T>
class Reflector;
class Rigidbody;

/// An axis-aligned box in world space (min and max corners).
struct Aabb {
    Vector3 min{}, max{};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool Intersects(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
};

enum class ColliderShape : uint8_t { Sphere, Capsule, Box };

class Collider : public Behaviour {
public:
    ~Collider() override;

    /// Local offset of the volume from the object's origin.
    Vector3 center{};
    bool isTrigger = false;
    /// Navigation agents steer around this volume (the tower).
    bool navObstacle = false;
    /// Contact response against rigid bodies (averaged with the body's own values).
    float bounciness = 0.0f;
    float friction = 0.6f;

    ColliderShape shape() const { return _shape; }
    /// The rigid body on this object, if any.
    Rigidbody* attachedRigidbody() const;
    /// World bounds as of the last physics step or query.
    Aabb bounds() const;
    /// The closest point of the volume to `p` (p itself when inside), from the current
    /// transform.
    Vector3 ClosestPoint(Vector3 p) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Reflector<Collider>& r);

protected:
    explicit Collider(ColliderShape shape) : _shape(shape) {}

private:
    friend class PhysicsWorld;
    ColliderShape _shape;
    int32_t _slot = -1;
};

/// A sphere; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    float radius = 0.5f;
    static void Reflect(Reflector<SphereCollider>& r);
};

/// An upright capsule: `height` end to end along Y, never tilted by the object's rotation.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    float radius = 0.5f;
    float height = 2.0f;
    static void Reflect(Reflector<CapsuleCollider>& r);
};

/// A box that turns with the object about the vertical axis only.
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    Vector3 size{1, 1, 1};
    static void Reflect(Reflector<BoxCollider>& r);
};

}  // namespace engine
