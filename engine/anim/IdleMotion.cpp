/*
 * Moves a transform around a recorded rest pose. Play records the pose and zeroes the clock,
 * Update computes the pose afresh from that record and the elapsed time, and Stop writes the
 * record back. One playing flag ties them together, so Stop cannot restore a pose that was never
 * recorded.
 */
#include "engine/anim/IdleMotion.h"

#include <cmath>

#include "engine/assets/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void IdleMotion::Play() {
    // A second call while moving would record the displaced pose as the rest pose.
    if (_playing) return;
    Transform& t = *transform();
    _restPosition = t.localPosition();
    _restRotation = t.localRotation();
    _restScale = t.localScale();
    _time = 0;
    _playing = true;
}

void IdleMotion::Stop() {
    if (!_playing) return;
    _playing = false;
    Transform& t = *transform();
    t.SetLocalPosition(_restPosition);
    t.SetLocalRotation(_restRotation);
    t.SetLocalScale(_restScale);
}

void IdleMotion::OnEnable() {
    if (playOnEnable) Play();
}
void IdleMotion::OnDisable() { Stop(); }

void IdleMotion::Update() {
    if (!_playing) return;
    _time += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Transform& t = *transform();
    const float tau = 2.0f * Mathf::PI;
    // With period 2 and phase 0, 0.5 seconds gives sin(tau * 0.25) = 1, the full offset. The
    // period test avoids dividing by zero.
    if (bobOffset != Vector3::zero() && bobPeriod > 0)
        t.SetLocalPosition(_restPosition + bobOffset * std::sin(tau * (_time / bobPeriod + phase)));
    // The angle comes from total time, so rounding does not build up from frame to frame.
    if (spin != Vector3::zero()) t.SetLocalRotation(_restRotation * Quaternion::Euler(spin * _time));
    if (pulse != 0 && pulsePeriod > 0)
        t.SetLocalScale(_restScale * (1.0f + pulse * std::sin(tau * (_time / pulsePeriod + phase))));
}

void IdleMotion::Reflect(Reflector<IdleMotion>& r) {
    r.Field("bobOffset", &IdleMotion::bobOffset)
        .Field("bobPeriod", &IdleMotion::bobPeriod)
        .Field("spin", &IdleMotion::spin)
        .Field("pulse", &IdleMotion::pulse)
        .Field("pulsePeriod", &IdleMotion::pulsePeriod)
        .Field("phase", &IdleMotion::phase)
        .Field("unscaledTime", &IdleMotion::unscaledTime)
        .Field("playOnEnable", &IdleMotion::playOnEnable);
}
SW_COMPONENT(IdleMotion)

}  // namespace engine
