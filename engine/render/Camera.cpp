/*
 * Converts points between world, viewport and screen pixels, builds the view and projection
 * matrices, and keeps a process-wide list of enabled cameras. OnEnable and OnDisable maintain that
 * list, and main searches it. The conversions share one scheme: pixels are divided by the screen
 * size to give 0..1, mapped to -1..1, scaled by the view's half extents and then placed by the
 * transform. The screen size is shared too, so SetScreenSize changes the aspect of every camera at
 * once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
int g_width = 1080, g_height = 1920;
// Allocated once and never freed, so a camera disabled during static destruction at exit still
// finds a live list.
std::vector<Camera*>& Cameras() {
    static auto* list = new std::vector<Camera*>();
    return *list;
}
}  // namespace

void Camera::SetScreenSize(int width, int height) {
    // At least one pixel each way, so that aspect and the pixel conversions never divide by zero.
    g_width = std::max(width, 1);
    g_height = std::max(height, 1);
}
int Camera::screenWidth() { return g_width; }
int Camera::screenHeight() { return g_height; }

void Camera::OnEnable() {
    auto& list = Cameras();
    // A repeated enable must not list the camera twice. New cameras go to the back, so main
    // prefers the one enabled earliest.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}
void Camera::OnDisable() { std::erase(Cameras(), this); }

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->gameObject()->tag() == "MainCamera") return c;
    return Cameras().empty() ? nullptr : Cameras().front();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = *transform();
    // Scale is forced to one, otherwise a scaled camera object would shrink or stretch the view.
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
    const Transform& t = *transform();
    float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    Ray ray;
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        ray.origin = t.position() + t.rotation() * Vector3{nx * w, ny * h, nearClipPlane};
        ray.direction = t.forward();
        return ray;
    }
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The half height at depth 1 is tan(fov / 2): about 0.577 for 60 degrees, and 0.325 across at
    // 1080 x 1920. z stays 1 so that multiplying by nearClipPlane lands on the near plane;
    // normalising first would leave the origin short of it towards the edges.
    Vector3 local{nx * tanHalf * aspect(), ny * tanHalf, 1.0f};
    ray.origin = t.position() + t.rotation() * (local * nearClipPlane);
    ray.direction = (t.rotation() * local).normalized();
    return ray;
}

Ray Camera::ScreenPointToRay(Vector3 sp) const {
    return ViewportPointToRay({sp.x / float(screenWidth()), sp.y / float(screenHeight()), 0});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = *transform();
    Vector3 local = t.rotation().inverse() * (world - t.position());
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return {(local.x / w + 1) * 0.5f, (local.y / h + 1) * 0.5f, local.z};
    }
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Keeps the divisions finite for a point level with the camera. Points behind it keep their
    // negative z, which mirrors x and y, so check the sign of the returned z before using them.
    float z = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
    float nx = local.x / (z * tanHalf * aspect()), ny = local.y / (z * tanHalf);
    return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * float(screenWidth()), v.y * float(screenHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 sp) const {
    const Transform& t = *transform();
    float nx = sp.x / float(screenWidth()) * 2 - 1, ny = sp.y / float(screenHeight()) * 2 - 1;
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return t.position() + t.rotation() * Vector3{nx * w, ny * h, sp.z};
    }
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The offsets grow with sp.z, so a z of 0 gives the camera's own position whatever the pixel.
    return t.position() + t.rotation() * Vector3{nx * tanHalf * aspect() * sp.z, ny * tanHalf * sp.z, sp.z};
}

void Camera::Reflect(Reflector<Camera>& r) {
    r.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth);
}

SW_COMPONENT(Camera)

}  // namespace engine
