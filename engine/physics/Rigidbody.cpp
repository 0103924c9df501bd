/*
 * Keeps a body's velocities, its pending force and torque, and its sleep state. Enabling the body
 * registers it with PhysicsWorld and disabling unregisters it. Continuous modes add to the
 * accumulators, while instant modes change the velocities directly; either way the body wakes.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/assets/Reflect.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    // A slot of -1, the initial value, means there is nothing to unregister.
    if (_slot >= 0) PhysicsWorld::Get().Unregister(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Register(*this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().Unregister(*this); }

void Rigidbody::SetVelocity(Vector3 v) {
    _velocity = v;
    // Setting zero leaves a sleeping body asleep.
    if (v != Vector3::zero()) WakeUp();
}
void Rigidbody::SetAngularVelocity(Vector3 w) {
    _angularVelocity = w;
    if (w != Vector3::zero()) WakeUp();
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    // Zero or negative mass gives 0 here, so an impulse then changes nothing. With mass 2, an
    // impulse of 4 adds 2 to the velocity.
    const float invMass = mass > 0 ? 1.0f / mass : 0.0f;
    switch (mode) {
        case ForceMode::Force: _force += f; break;
        case ForceMode::Acceleration: _force += f * mass; break;
        case ForceMode::Impulse: _velocity += f * invMass; break;
        case ForceMode::VelocityChange: _velocity += f; break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    // Inertia of a solid ball of the contact size; spin is only for show.
    const float inertia = 0.4f * (mass > 0 ? mass : 1e-4f) * 0.25f;
    switch (mode) {
        case ForceMode::Force: _torque += t; break;
        case ForceMode::Acceleration: _torque += t * inertia; break;
        case ForceMode::Impulse: _angularVelocity += t / inertia; break;
        case ForceMode::VelocityChange: _angularVelocity += t; break;
    }
    float w = _angularVelocity.magnitude();
    // With mass 1 the inertia is 0.1, so a torque impulse of 1 adds 10 rad/s, which the default
    // limit scales to 7 with the axis kept.
    if (w > maxAngularVelocity) _angularVelocity *= maxAngularVelocity / w;
    WakeUp();
}

void Rigidbody::Sleep() {
    _sleeping = true;
    _velocity = _angularVelocity = Vector3::zero();
    _restTime = 0;
}

void Rigidbody::WakeUp() {
    _sleeping = false;
    _restTime = 0;
}

void Rigidbody::Reflect(Reflector<Rigidbody>& r) {
    r.Field("mass", &Rigidbody::mass)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
}

SW_COMPONENT(Rigidbody)

}  // namespace engine
