/*
 * Represents a rotation as four floats and converts it to and from axis-angle and Euler form.
 * Euler chains three AngleAxis results through the product, and eulerAngles reads the matching
 * matrix entries back. Rotating a vector and reading angles rely on unit length, which the
 * constructor does not enforce; normalized() restores it.
 */
#pragma once
// Rotations. Euler angles are degrees applied Z, then X, then Y (so q = qY * qX * qZ);
// a yaw of +90 degrees turns forward (+Z) to the right (+X).
#include <cmath>

#include "engine/math/Vector.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    // The right-hand operand acts first, so a * b turns by b and then by a; swapping them
    // generally gives another rotation.
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x,
                w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    // Compares components exactly, so q and -q differ here although they turn vectors alike; Angle
    // treats them as equal.
    constexpr bool operator==(const Quaternion&) const = default;

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        // The caller's axis need not be unit length; without this step its length would leak into
        // x, y and z.
        axis = axis.normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
    }
    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    /// Euler angles in [0, 360), the inverse of Euler().
    Vector3 eulerAngles() const {
        // Rotation matrix entries of the Y * X * Z order.
        float m12 = 2.0f * (y * z - w * x);  // row 1, column 2 = -sin(X)
        // Rounding can carry the value just past 1, where asin returns NaN.
        float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
        float ax = std::asin(sx);
        float ay, az;
        if (std::fabs(sx) < 0.99999f) {
            float m02 = 2.0f * (x * z + w * y);
            float m22 = 1.0f - 2.0f * (x * x + y * y);
            float m10 = 2.0f * (x * y + w * z);
            float m11 = 1.0f - 2.0f * (x * x + z * z);
            ay = std::atan2(m02, m22);
            az = std::atan2(m10, m11);
        } else {
            // With X near plus or minus 90 degrees, Y and Z turn about the same line and cannot be
            // told apart, so the whole turn goes to Y and Z reads 0.
            float m20 = 2.0f * (x * z - w * y);
            float m00 = 1.0f - 2.0f * (y * y + z * z);
            ay = std::atan2(-m20, m00);
            az = 0.0f;
        }
        auto wrap = [](float deg) {
            deg = std::fmod(deg, 360.0f);
            if (deg < 0) deg += 360.0f;
            // Folds a hair under a full turn to 0, so an input of -0.00001 does not read as almost
            // 360.
            if (deg >= 359.9999f) deg = 0.0f;
            return deg;
        };
        return {wrap(ax * Mathf::Rad2Deg), wrap(ay * Mathf::Rad2Deg), wrap(az * Mathf::Rad2Deg)};
    }

    constexpr Quaternion conjugate() const { return {-x, -y, -z, w}; }
    // Divides by the squared length, so it also holds for quaternions that are not unit length,
    // where conjugate() alone does not. A zero quaternion gives identity.
    Quaternion inverse() const {
        float n = x * x + y * y + z * z + w * w;
        return n > 0 ? Quaternion{-x / n, -y / n, -z / n, w / n} : identity();
    }
    Quaternion normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        return n > 1e-9f ? Quaternion{x / n, y / n, z / n, w / n} : identity();
    }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Angle(const Quaternion& a, const Quaternion& b) {
        // The absolute value makes q and -q count as one rotation, which keeps the result within
        // 0..180.
        float d = std::fabs(Dot(a, b));
        // Differences under about 0.16 degrees count as 0, and RotateTowards then snaps to its
        // target.
        return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::fmin(d, 1.0f)) * Mathf::Rad2Deg;
    }

    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
};

}  // namespace engine
