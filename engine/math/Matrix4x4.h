#pragma once
// 4x4 matrix, column-major storage, column vectors (p' = M * p), as in the engine's space.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);
    /// TRS written over `out` in place: a matrix made on the stack and copied whole waits on
    /// the narrow stores that made it, and transforms rebuild theirs by the thousand a frame.
    static void SetTRS(Matrix4x4& out, Vector3 t, const Quaternion& r, Vector3 s);
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const;        // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;     // affine
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
};

}  // namespace engine
