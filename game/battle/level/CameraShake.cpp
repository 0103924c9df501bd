/*
 * Sets the rig's noise amplitude when a shake is asked for and clears it once an unscaled
 * countdown runs out. A new call replaces both the strength and the time left instead of adding to
 * them.
 */
#include "game/battle/level/CameraShake.h"

#include "engine/assets/Reflect.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void CameraShake::Reflect(engine::Reflector<CameraShake>& r) { r.Field("mRig", &CameraShake::mRig); }
SW_COMPONENT(CameraShake)

void CameraShake::Awake() {
    if (!mRig) mRig = gameObject()->GetComponent<engine::CameraRig>();
}

void CameraShake::ShakeCamera(float intensity, float time) {
    if (mRig) mRig->amplitudeGain = intensity;
    _timer = time;
}

void CameraShake::Update() {
    if (_timer <= 0) return;
    _timer -= engine::Time::unscaledDeltaTime();
    if (_timer <= 0 && mRig) mRig->amplitudeGain = 0;
}

}  // namespace game
