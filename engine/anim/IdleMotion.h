#pragma once
// A small looping motion for things that idle on screen: bob along an axis, spin, pulse in
// size. It moves the object about the pose it had when the motion started and puts it back
// when stopped or switched off.
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

template <class T>
class Reflector;

class IdleMotion : public Behaviour {
public:
    /// Local offset at the top of the bob (a sine, `bobPeriod` seconds per cycle).
    Vector3 bobOffset{0, 0, 0};
    float bobPeriod = 2.0f;
    /// Degrees per second about the local axes.
    Vector3 spin{0, 0, 0};
    /// Scale swings between 1 - pulse and 1 + pulse of the rest scale.
    float pulse = 0.0f;
    float pulsePeriod = 1.0f;
    /// Fraction of a cycle to start at (so neighbours need not move in step).
    float phase = 0.0f;
    bool unscaledTime = false;
    bool playOnEnable = true;

    void Play();
    void Stop();
    bool isPlaying() const { return _playing; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(Reflector<IdleMotion>& r);

private:
    Vector3 _restPosition{}, _restScale{1, 1, 1};
    Quaternion _restRotation{};
    float _time = 0;
    bool _playing = false;
};

}  // namespace engine
