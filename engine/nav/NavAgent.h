#pragma once
// A navigation agent on the open battle field: it seeks its destination and arrives at its
// stopping distance, keeps apart from nearby agents (found through a grid of the same kind
// and cell size as the physics one) and steers around solid colliders marked as navigation
// obstacles (the tower). The field is flat: agents keep their height.
//
// Agents move after Update and routines, on scaled time. Disabling an agent stops it where
// it is and forgets its destination.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

namespace engine {

template <class T>
class Reflector;

class NavAgent : public Behaviour {
public:
    /// Top speed in metres per second.
    float speed = 3.5f;
    /// Metres per second squared, speeding up and braking.
    float acceleration = 8.0f;
    /// Degrees per second the agent turns towards where it goes.
    float angularSpeed = 360.0f;
    /// Arrived once this close to the destination.
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    /// Slows down ahead of the destination instead of overshooting it.
    bool autoBraking = true;
    bool updateRotation = true;
    /// Stands still but keeps its destination.
    bool isStopped = false;

    void SetDestination(Vector3 target);
    Vector3 destination() const { return _destination; }
    bool hasPath() const { return _hasPath; }
    void ResetPath();
    /// Straight-line distance left to the destination (0 without one).
    float remainingDistance() const;
    /// How the agent actually moved in its last update.
    Vector3 velocity() const { return _velocity; }
    /// Replaces the steering velocity (knock-backs, stops).
    void SetVelocity(Vector3 v);
    /// The velocity the agent wants before neighbours and obstacles push it.
    Vector3 desiredVelocity() const { return _desired; }
    /// Moves at once, without steering.
    void Warp(Vector3 position);

    void OnEnable() override;
    void OnDisable() override;
    ~NavAgent() override;

    static void Reflect(Reflector<NavAgent>& r);

private:
    friend class NavSystem;
    Vector3 _destination{};
    Vector3 _steer{};     // steering velocity carried between updates
    Vector3 _velocity{};  // actual movement
    Vector3 _desired{};
    bool _hasPath = false;
    int32_t _index = -1;
};

}  // namespace engine
