#pragma once
// A camera rig on the camera's object, run after LateUpdate in stages:
//   body   follows a target at an offset (or holds the pose game code gives it), and can
//          orbit a point about the vertical axis;
//   aim    turns to look at a target; the stage can be removed (free look) and put back;
//   lens   writes its field of view to the Camera on the same object;
//   noise  shakes position and rotation by an amplitude gain (0 = still).
// The noise is added on top of the rig's own pose and taken off again the next frame, so
// the camera rests exactly where it was once the gain drops to 0. A pose written by game
// code (a tween, a restore) between frames becomes the new base.
#include "engine/core/Behaviour.h"
#include "engine/core/ObjectRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

template <class T>
class Reflector;
class GameObject;

class CameraRig : public Behaviour {
public:
    // Body.
    ObjectRef<GameObject> follow;
    Vector3 followOffset{0, 10, -10};
    /// Seconds to close most of the gap to the follow point (0: at once).
    float followDamping = 0.0f;

    // Aim.
    ObjectRef<GameObject> lookAt;
    /// Seconds to turn most of the way to the target (0: at once).
    float aimDamping = 0.0f;
    bool hasAim() const { return _aim; }
    void RemoveAim() { _aim = false; }
    void AddAim() { _aim = true; }

    // Lens.
    float fieldOfView = 60.0f;

    // Noise.
    float amplitudeGain = 0.0f;
    float frequencyGain = 1.0f;
    /// Metres and degrees at gain 1.
    Vector3 positionAmplitude{0.15f, 0.15f, 0.0f};
    Vector3 rotationAmplitude{0.8f, 0.8f, 0.4f};
    /// Cycles per second at frequency gain 1.
    float frequency = 6.0f;

    /// The rig runs on real time (a shake lasts its real duration while the game is paused).
    bool unscaledTime = true;

    /// Turns the camera about a vertical axis through `center`, `degreesPerSecond`, every frame.
    void StartOrbit(Vector3 center, float degreesPerSecond);
    void StopOrbit() { _orbiting = false; }
    bool isOrbiting() const { return _orbiting; }
    /// One turn of the camera position and rotation about a vertical axis through `center`.
    void OrbitAbout(Vector3 center, float degrees);

    /// The pose without noise, as of the last rig update.
    Vector3 basePosition() const { return _basePos; }
    Quaternion baseRotation() const { return _baseRot; }

    /// One rig update (the camera system calls it every frame).
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;
    ~CameraRig() override;

    static void Reflect(Reflector<CameraRig>& r);

private:
    friend class CameraRigSystem;
    bool _aim = true;
    bool _orbiting = false;
    Vector3 _orbitCenter{};
    float _orbitSpeed = 0;
    float _noiseTime = 0;
    bool _applied = false;
    Vector3 _basePos{}, _outPos{};
    Quaternion _baseRot{}, _outRot{};
    int32_t _index = -1;
};

}  // namespace engine
