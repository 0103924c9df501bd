// The transform helpers: each one is a plain tween over a transform's property, targeting the
// transform's game object so that it dies with it.
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Marks a start value that has not been read yet. NaN never equals itself, so it has to be tested
// with isnan.
constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

// Common path of the helpers here. The getter and setter hold a raw transform pointer, so setting
// the target is what ties the tween's life to the object they touch.
template <typename G, typename S, typename T>
Tween On(Transform* t, G get, S set, T end, float seconds) {
    // A null transform yields an empty Tween before either callback can run.
    if (!t) return {};
    return Tweens::To(std::move(get), std::move(set), end, seconds).SetTarget(t->gameObject());
}

// One component of a vector property; the others are read fresh each time so that two
// tweens on different axes of the same property can run together.
template <int Axis, Vector3 (Transform::*Read)() const, void (Transform::*Write)(Vector3)>
Tween OnAxis(Transform* t, float to, float seconds) {
    // The accessors are template arguments, so both lambdas capture only t and stay one pointer in
    // size.
    return On(
        t, [t] { return (t->*Read)()[Axis]; },
        [t](float v) {
            Vector3 p = (t->*Read)();
            p[Axis] = v;
            (t->*Write)(p);
        },
        to, seconds);
}

// A repeatable pseudo-random number in [-1, 1] for step `k` of shake `seed`.
float Noise(uint32_t seed, uint32_t k) {
    // The step is spread over all bits before it meets the seed, and the shifts and
    // multiplications below mix it further. Unsigned arithmetic wraps by definition, so equal
    // inputs give equal results.
    uint32_t x = seed ^ (k * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // Scales the full 32-bit range: 0 becomes -1 and the largest value becomes 1.
    return static_cast<float>(x) / 2147483647.5f - 1.0f;
}

// Tweens a plain progress value from 0 to 1 and derives the offset from it, which is why the ease
// is Linear. With vibrato 10, p = 0.25 gives sin(2.5 pi) = 1 and an offset of 0.75 times the
// punch.
template <Vector3 (Transform::*Read)() const, void (Transform::*Write)(Vector3)>
Tween Punch(Transform* t, Vector3 punch, float seconds, int vibrato, float elasticity) {
    // The swing is a damped sine with a whole number of half waves, so it ends at rest.
    const float halfWaves = static_cast<float>(std::max(1, vibrato));
    // Scales only the swings against the punch direction: 0 removes them, 1 makes them as strong
    // as the forward ones.
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    return On(
               t, [] { return 0.0f; },
               [t, punch, base = Vector3{kUnset, 0, 0}, halfWaves, back](float p) mutable {
                   // The rest value is read at the first update, not when the tween is made, so
                   // earlier movement is respected. The lambda is mutable to keep it.
                   if (std::isnan(base.x)) base = (t->*Read)();
                   // Writes the rest value itself; past 1 the fade factor would turn negative.
                   if (p >= 1.0f) {
                       (t->*Write)(base);
                       return;
                   }
                   float wave = std::sin(p * halfWaves * Mathf::PI);
                   // With elasticity 0.5, p = 0.15 and vibrato 10, the wave of -1 becomes -0.5 and
                   // fades to -0.425.
                   if (wave < 0) wave *= back;
                   (t->*Write)(base + punch * (wave * (1.0f - p)));
               },
               1.0f, seconds)
        .SetEase(Ease::Linear);
}

}  // namespace

Tween Tweens::DoMove(Transform* t, Vector3 to, float s) {
    return On(t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, s);
}
Tween Tweens::DoMoveX(Transform* t, float to, float s) {
    return OnAxis<0, &Transform::position, &Transform::SetPosition>(t, to, s);
}
Tween Tweens::DoMoveY(Transform* t, float to, float s) {
    return OnAxis<1, &Transform::position, &Transform::SetPosition>(t, to, s);
}
Tween Tweens::DoMoveZ(Transform* t, float to, float s) {
    return OnAxis<2, &Transform::position, &Transform::SetPosition>(t, to, s);
}
Tween Tweens::DoLocalMove(Transform* t, Vector3 to, float s) {
    return On(t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to, s);
}
Tween Tweens::DoLocalMoveX(Transform* t, float to, float s) {
    return OnAxis<0, &Transform::localPosition, &Transform::SetLocalPosition>(t, to, s);
}
Tween Tweens::DoLocalMoveY(Transform* t, float to, float s) {
    return OnAxis<1, &Transform::localPosition, &Transform::SetLocalPosition>(t, to, s);
}
Tween Tweens::DoLocalMoveZ(Transform* t, float to, float s) {
    return OnAxis<2, &Transform::localPosition, &Transform::SetLocalPosition>(t, to, s);
}
Tween Tweens::DoScale(Transform* t, Vector3 to, float s) {
    return On(t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to, s);
}
Tween Tweens::DoScaleX(Transform* t, float to, float s) {
    return OnAxis<0, &Transform::localScale, &Transform::SetLocalScale>(t, to, s);
}
Tween Tweens::DoScaleY(Transform* t, float to, float s) {
    return OnAxis<1, &Transform::localScale, &Transform::SetLocalScale>(t, to, s);
}
// Angles become an orientation first, so 360 degrees ends where 0 does. Use DoLocalRotateBeyond360
// when whole turns matter.
Tween Tweens::DoRotate(Transform* t, Vector3 euler, float s) {
    return DoRotateQuaternion(t, Quaternion::Euler(euler), s);
}
Tween Tweens::DoRotateQuaternion(Transform* t, Quaternion to, float s) {
    return On(t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, to, s);
}
Tween Tweens::DoLocalRotate(Transform* t, Vector3 euler, float s) {
    return On(t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
              Quaternion::Euler(euler), s);
}
// Tweens the three angles as plain numbers instead of a quaternion, so going from 0 to 720 passes
// through two full turns.
Tween Tweens::DoLocalRotateBeyond360(Transform* t, Vector3 euler, float s) {
    return On(t, [t] { return t->localEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); }, euler, s);
}

Tween Tweens::DoPunchScale(Transform* t, Vector3 punch, float s, int vibrato, float elasticity) {
    return Punch<&Transform::localScale, &Transform::SetLocalScale>(t, punch, s, vibrato, elasticity);
}
// Works on the local position, so the punch is given in the parent's space and the parent can move
// meanwhile.
Tween Tweens::DoPunchPosition(Transform* t, Vector3 punch, float s, int vibrato, float elasticity) {
    return Punch<&Transform::localPosition, &Transform::SetLocalPosition>(t, punch, s, vibrato, elasticity);
}

// Like Punch, this drives a linear progress value and places the transform relative to a rest
// position read at the first update.
Tween Tweens::DoShakePosition(Transform* t, float seconds, Vector3 strength, int vibrato) {
    static uint32_t shakes = 0;
    // The multiplier is odd, so different counts give different seeds until the counter wraps.
    const uint32_t seed = ++shakes * 0x85EBCA6Bu;
    // Vibrato counts steps per second: 0.5 seconds at 10 gives 5 steps. The minimum of 1 keeps
    // very short shakes moving.
    const float steps = std::max(1.0f, std::round(seconds * static_cast<float>(std::max(1, vibrato))));
    return On(
               t, [] { return 0.0f; },
               [t, strength, base = Vector3{kUnset, 0, 0}, steps, seed](float p) mutable {
                   if (std::isnan(base.x)) base = t->localPosition();
                   if (p >= 1.0f) {
                       t->SetLocalPosition(base);
                       return;
                   }
                   // Glide between random points, one per step, fading out.
                   const float at = p * steps;
                   // Splits progress into a step and a fraction: p = 0.5 with 5 steps gives at =
                   // 2.5, k = 2 and f = 0.5. This relies on p not being negative.
                   const auto k = static_cast<uint32_t>(at);
                   const float f = at - static_cast<float>(k);
                   Vector3 offset;
                   for (int axis = 0; axis < 3; ++axis) {
                       // Adding the axis to the seed gives each axis its own sequence. The point
                       // at k + 1 is the next step's starting point, so the path has no jumps.
                       const float a = Noise(seed + static_cast<uint32_t>(axis), k);
                       const float b = Noise(seed + static_cast<uint32_t>(axis), k + 1);
                       offset[axis] = (a + (b - a) * f) * strength[axis];
                   }
                   // The offset is added to the stored base, not to the current position, so it
                   // cannot build up. Halfway through, each axis strays at most half its strength.
                   t->SetLocalPosition(base + offset * (1.0f - p));
               },
               1.0f, seconds)
        .SetEase(Ease::Linear);
}

}  // namespace engine
