#pragma once
// A simple rigid body for thrown things (coins, diamonds): gravity, impulses, spin, and
// bouncing on and coming to rest on solid colliders without bodies (the ground). Bodies do
// not collide with each other. Its contact shape is its object's first solid collider.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace engine {

template <class T>
class Reflector;

enum class ForceMode : uint8_t {
    Force,           // mass * distance / time^2, applied over one step
    Acceleration,    // distance / time^2, applied over one step, mass ignored
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time, at once, mass ignored
};

class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;
    bool useGravity = true;
    /// Moved only by its transform; no gravity, forces or contacts.
    bool isKinematic = false;
    /// Linear and angular damping per second.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    /// Spin is clamped to this many radians per second.
    float maxAngularVelocity = 7.0f;

    Vector3 velocity() const { return _velocity; }
    void SetVelocity(Vector3 v);
    /// Radians per second about a world axis.
    Vector3 angularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vector3 w);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const { return _sleeping; }
    void Sleep();
    void WakeUp();
    /// Touched a solid collider in the last step.
    bool isGrounded() const { return _grounded; }

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

    static void Reflect(Reflector<Rigidbody>& r);

private:
    friend class PhysicsWorld;
    Vector3 _velocity{};
    Vector3 _angularVelocity{};
    Vector3 _force{};   // accumulated for the next step
    Vector3 _torque{};
    float _restTime = 0;
    bool _sleeping = false;
    bool _grounded = false;
    int32_t _slot = -1;
    int32_t _contact = -1;  // collider slot used for contacts
};

}  // namespace engine
