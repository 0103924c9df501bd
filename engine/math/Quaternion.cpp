/*
 * Builds rotations from directions and blends between them. Directions are normalized before use,
 * and blends flip one quaternion when needed to take the shorter arc. The agent step in NavSystem
 * chains two of these: LookRotation turns a velocity into a heading, then RotateTowards limits the
 * turn through Slerp.
 */
#include "engine/math/Quaternion.h"

namespace engine {

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    if (forward.y == 0.0f && up.x == 0.0f && up.y > 0.0f && up.z == 0.0f) {
        // A heading on the ground (every walker, every frame): the turn about Y alone, as the
        // general matrix path below gives it for a flat forward, without the matrix.
        const float len = std::sqrt(forward.x * forward.x + forward.z * forward.z);
        if (len < 1e-6f) return identity();
        const float s = forward.x / len, c = forward.z / len;
        // The same split as trace > 0 below, since a flat heading has trace 1 + 2c. It keeps the
        // divisor w at 0.5 or more; facing backwards, w nears 0 and y is the safe divisor. Forward
        // (1, 0, 0) gives s = 1, c = 0 and y = w = 0.707, a 90 degree turn.
        if (c > -0.5f) {
            const float w = std::sqrt((1.0f + c) * 0.5f);
            return Quaternion{0.0f, s / (2.0f * w), 0.0f, w}.normalized();
        }
        const float y = std::sqrt((1.0f - c) * 0.5f);
        return Quaternion{0.0f, y, 0.0f, s / (2.0f * y)}.normalized();
    }
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Looking straight along up: pick any right axis.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::right(), f);
    }
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are right, up, forward.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace equals 4w² - 1, so here w exceeds 0.5 and s is 4w. Otherwise the largest diagonal
    // entry picks the component to divide by, keeping s well away from zero.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // Opposite directions have a vanishing cross product, so any perpendicular axis serves; X
    // fails when a lies along it, hence Y.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // With angle θ, c has length sin θ and 1 + d is 2cos²(θ/2), so normalizing yields the
    // half-angle quaternion without trigonometry.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = bIn;
    float cosom = Dot(a, b);
    // q and -q are the same rotation; negating b avoids the long way round.
    if (cosom < 0.0f) { b = {-b.x, -b.y, -b.z, -b.w}; cosom = -cosom; }
    float s0, s1;
    // Nearly equal inputs would divide by a sine close to zero, so plain linear weights are used.
    if (cosom > 0.9995f) {
        s0 = 1.0f - t;
        s1 = t;
    } else {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1}.normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = bIn;
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= maxDegrees) return to;  // within one step's turn (and no turn at all)
    // With 90 degrees left and a 6 degree step, t is 1/15.
    return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

}  // namespace engine
