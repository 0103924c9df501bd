#pragma once
// The physics service as game code sees it: colliders and rigid bodies (Collider.h,
// Rigidbody.h), the layer collision matrix, and sphere and ray queries that write into
// buffers the caller owns.
//
// Each fixed step the physics world moves the awake rigid bodies, brings every collider's
// world volume and grid cells up to date, finds the touching pairs in which at least one
// collider is a trigger and the layers collide, and diffs them against the last step:
// leaves first, then enters, each in order of the colliders' registration slots. A pair
// that touched and parted within one step reports nothing. Disabling a collider,
// deactivating or destroying its object reports the leave of each pair it was in at once.
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Transform;

struct Ray {
    Vector3 origin{};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{};
    Vector3 normal{};
    float distance = 0;
    Transform* transform() const;
};

enum class QueryTriggers : uint8_t { Collide, Ignore };

class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Layer collision matrix (by layer index 0..31). Everything collides by default.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// The layers that collide with `layer`, as a bit mask.
    static int GetLayerCollisionMask(int layer);

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    /// Side of a grid cell in metres (default 4): about the size of the common volumes.
    static float cellSize();
    static void SetCellSize(float metres);
    /// Settings back to their defaults (matrix, gravity, cell size).
    static void ResetSettings();

    /// Colliders touching the sphere, in registration order; at most results.size(), and the
    /// number found.
    static int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, int layerMask = AllLayers,
                             QueryTriggers triggers = QueryTriggers::Collide);
    /// The same into a caller-owned vector (cleared first; keeps its capacity).
    static void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results,
                              int layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);

    /// The nearest volume along the ray. Rays that start inside a volume pass through it.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = AllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
    }
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity, int layerMask = AllLayers,
                        QueryTriggers triggers = QueryTriggers::Collide) {
        RaycastHit hit;
        return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    }
    /// Every volume along the ray, nearest first; when there are more than results.size(),
    /// the nearest ones. Returns how many were written.
    static int RaycastAll(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                          float maxDistance = Infinity, int layerMask = AllLayers,
                          QueryTriggers triggers = QueryTriggers::Collide);
    static int RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Infinity,
                          int layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide) {
        return RaycastAll(ray.origin, ray.direction, results, maxDistance, layerMask, triggers);
    }

    /// Brings every collider's volume up to date now, its own fields (radius, size, centre,
    /// trigger flag) included. Queries follow moved transforms, layer changes and colliders
    /// switched on or off by themselves; edits of those fields count from the next step.
    static void SyncTransforms();
    /// Runs one physics step by hand (tools and benchmarks; the world runs it every fixed step).
    static void Simulate(float dt);

    static int colliderCount();
    /// Trigger pairs touching after the last step.
    static int touchingPairCount();
};

}  // namespace engine
