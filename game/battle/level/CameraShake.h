#pragma once
// Shakes the battle camera for a stretch of real time (it runs its full length while game time
// is stopped or sped up).
#include "game/core/util/BaseBehaviour.h"

namespace engine {
template <class T>
class Reflector;
class CameraRig;
}  // namespace engine

namespace game {

class CameraShake : public BaseBehaviour {
public:
    /// The rig whose noise stage shakes; found on this object when unset.
    engine::CameraRig* mRig = nullptr;

    void ShakeCamera(float intensity, float time);
    float timeLeft() const { return _timer; }

    void Awake() override;
    void Update() override;

    static void Reflect(engine::Reflector<CameraShake>& r);

private:
    float _timer = 0;
};

}  // namespace game
