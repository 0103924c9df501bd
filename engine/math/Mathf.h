/*
 * Stateless scalar helpers for clamping, interpolation, stepping and periodic values; the
 * interpolating and wrapping ones build on the clamps.
 */
#pragma once
// Scalar helpers with the names game code expects.
#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the rounding step near 1: adding it to ordinary values changes
// nothing.
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Landing exactly on the target prevents overshooting and oscillating around it.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with magnitude, about 0.001 at 1000; the Epsilon floor lets two zeros
    // pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
/// Wraps an angle into [-180, 180).
inline float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    // fmod keeps the dividend's sign: from 350 to 10 gives -340, which becomes 20.
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// Floor makes negatives wrap upward: t = -1 with length 3 gives 2. Length must be positive.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 folds back to 2.
    return length - std::fabs(t - length);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

}  // namespace engine::Mathf
