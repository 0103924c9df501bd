#pragma once
// A perspective (or orthographic) camera: the lens and the maths between world, viewport
// and screen. It looks along its object's forward (+Z). Screen points are in pixels from the
// bottom-left corner; the platform tells the camera the size of the screen it draws to.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"

namespace engine {

template <class T>
class Reflector;

class Camera : public Behaviour {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    /// Half the view height in world units, when orthographic.
    float orthographicSize = 5.0f;
    /// Lower draws first.
    float depth = 0.0f;

    /// The size of the target in pixels (the window's drawable size; the reference
    /// 1080 x 1920 until the platform says otherwise).
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
    int pixelWidth() const { return screenWidth(); }
    int pixelHeight() const { return screenHeight(); }
    float aspect() const { return float(screenWidth()) / float(screenHeight()); }

    /// The first enabled camera on an object tagged "MainCamera" (or, failing that, the
    /// first enabled camera); nullptr when there is none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    /// World to camera space (camera space looks down +Z, like the world's forward).
    Matrix4x4 worldToCameraMatrix() const;
    /// Camera space to clip space, GL's conventions (the renderer flips Z where it draws).
    Matrix4x4 projectionMatrix() const;

    /// A ray from the near plane through a screen point (pixels; z ignored).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    /// Viewport points run 0..1 from the bottom-left corner.
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    /// World point to screen pixels; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// Screen pixels with z = distance in front of the camera, to a world point.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Reflector<Camera>& r);
};

}  // namespace engine
