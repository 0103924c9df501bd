#pragma once
// Thin wrappers of the physics queries: rays from the main camera through the screen centre,
// the pointer or a screen point, a sphere overlap, and rays from an origin along a direction.
// Results go into buffers the caller owns.
#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"

namespace game {

class RayUtil {
public:
    /// From the main camera through the centre of the screen; false without a camera or a hit.
    static bool RayFromScreenCenter(engine::RaycastHit& hit, float maxDistance, int layerMask);
    static int RayAllFromScreenCenter(std::span<engine::RaycastHit> hits, float maxDistance, int layerMask);
    /// From the main camera through the pointer.
    static bool RayFromMouse(engine::RaycastHit& hit, float maxDistance, int layerMask);
    static int RayAllFromMouse(std::span<engine::RaycastHit> hits, float maxDistance, int layerMask);
    /// From the main camera through `screenPoint` (pixels).
    static bool RayFromScreenPoint(engine::Vector2 screenPoint, engine::RaycastHit& hit, float maxDistance,
                                   int layerMask);
    static int RayAllFromScreenPoint(engine::Vector2 screenPoint, std::span<engine::RaycastHit> hits,
                                     float maxDistance, int layerMask);
    /// Colliders touching the sphere.
    static void OverlapSphere(engine::Vector3 center, float radius, std::vector<engine::Collider*>& results,
                              int layerMask);
    /// From `origin` along `direction` (normalised here).
    static bool Ray(engine::Vector3 origin, engine::Vector3 direction, engine::RaycastHit& hit, float maxDistance,
                    int layerMask);
    static int RayAll(engine::Vector3 origin, engine::Vector3 direction, std::span<engine::RaycastHit> hits,
                      float maxDistance, int layerMask);
    static bool IsHit(engine::Vector3 origin, engine::Vector3 direction, float maxDistance, int layerMask);
};

}  // namespace game
