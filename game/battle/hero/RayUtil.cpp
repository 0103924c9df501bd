/*
 * Turns screen positions into rays through the main camera and hands them to the physics queries.
 * The centre and pointer variants only work out a screen point and pass it to the two screen-point
 * methods, so the camera check sits in one helper. The origin-based queries need no camera and
 * normalise their direction before casting. No state is kept between calls.
 */
#include "game/battle/hero/RayUtil.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
// Writes `ray` only when a main camera exists, so callers must test the result before they use the
// ray.
bool CameraRay(engine::Vector2 screenPoint, engine::Ray& ray) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    ray = camera->ScreenPointToRay(engine::Vector3{screenPoint.x, screenPoint.y, 0});
    return true;
}
// A 1920 x 1080 screen gives (960, 540).
engine::Vector2 ScreenCenter() {
    return engine::Vector2{engine::Camera::screenWidth() * 0.5f, engine::Camera::screenHeight() * 0.5f};
}
}  // namespace

// The query is skipped when there is no camera, which leaves `hit` as the caller passed it.
bool RayUtil::RayFromScreenPoint(engine::Vector2 screenPoint, engine::RaycastHit& hit, float maxDistance,
                                 int layerMask) {
    engine::Ray ray;
    return CameraRay(screenPoint, ray) && engine::Physics::Raycast(ray, hit, maxDistance, layerMask);
}

// Without a camera the result is 0 and the buffer is left untouched.
int RayUtil::RayAllFromScreenPoint(engine::Vector2 screenPoint, std::span<engine::RaycastHit> hits,
                                   float maxDistance, int layerMask) {
    engine::Ray ray;
    return CameraRay(screenPoint, ray) ? engine::Physics::RaycastAll(ray, hits, maxDistance, layerMask) : 0;
}

bool RayUtil::RayFromScreenCenter(engine::RaycastHit& hit, float maxDistance, int layerMask) {
    return RayFromScreenPoint(ScreenCenter(), hit, maxDistance, layerMask);
}
int RayUtil::RayAllFromScreenCenter(std::span<engine::RaycastHit> hits, float maxDistance, int layerMask) {
    return RayAllFromScreenPoint(ScreenCenter(), hits, maxDistance, layerMask);
}
bool RayUtil::RayFromMouse(engine::RaycastHit& hit, float maxDistance, int layerMask) {
    return RayFromScreenPoint(engine::Input::mousePosition(), hit, maxDistance, layerMask);
}
int RayUtil::RayAllFromMouse(std::span<engine::RaycastHit> hits, float maxDistance, int layerMask) {
    return RayAllFromScreenPoint(engine::Input::mousePosition(), hits, maxDistance, layerMask);
}

void RayUtil::OverlapSphere(engine::Vector3 center, float radius, std::vector<engine::Collider*>& results,
                            int layerMask) {
    engine::Physics::OverlapSphere(center, radius, results, layerMask);
}

// The direction is scaled to length 1 first: (0, 0, 5) is cast as (0, 0, 1), so its length cannot
// stretch the reach given by `maxDistance`.
bool RayUtil::Ray(engine::Vector3 origin, engine::Vector3 direction, engine::RaycastHit& hit, float maxDistance,
                  int layerMask) {
    return engine::Physics::Raycast(origin, direction.normalized(), hit, maxDistance, layerMask);
}
int RayUtil::RayAll(engine::Vector3 origin, engine::Vector3 direction, std::span<engine::RaycastHit> hits,
                    float maxDistance, int layerMask) {
    return engine::Physics::RaycastAll(origin, direction.normalized(), hits, maxDistance, layerMask);
}
bool RayUtil::IsHit(engine::Vector3 origin, engine::Vector3 direction, float maxDistance, int layerMask) {
    return engine::Physics::Raycast(origin, direction.normalized(), maxDistance, layerMask);
}

}  // namespace game
