#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// Column-major 4x4 matrix (m[column * 4 + row]), as the GPU takes it.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    // GL clip conventions: view space looks down -z.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    // World to view for an eye at `pos` facing `rot`'s forward (+z in the game's convention).
    static Matrix4x4 View(const Vector3& pos, const Quaternion& rot);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Matrix4x4 inverse() const;
    // Full projective transform with the divide by w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    // x, y, z, w of M * (p, 1).
    void Transform4(const Vector3& p, float out[4]) const;
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
};
