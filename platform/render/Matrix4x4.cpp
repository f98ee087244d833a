/*
 * Builds and applies the 4x4 transforms that place shapes and view them. TRS is written out by
 * hand, while projections, product and inverse go through glm by way of G and M, which copy the
 * sixteen floats unchanged because both sides are column-major. View builds on TRS and inverse, so
 * a change to either reaches it as well.
 */
#include "platform/render/Matrix4x4.h"

#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace {
glm::mat4 G(const Matrix4x4& a) { return glm::make_mat4(a.m); }
Matrix4x4 M(const glm::mat4& g) {
    Matrix4x4 r;
    std::memcpy(r.m, glm::value_ptr(g), sizeof(r.m));
    return r;
}
}  // namespace

// Scales first, then rotates, then moves; q must be of unit length. The first three columns are
// the rotated axes times their scale: a quarter turn about y with s.x = 2 makes column 0 (0, 0,
// -2).
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
    Matrix4x4 r;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float n, float f) {
    return M(glm::perspective(glm::radians(fovYDeg), aspect, n, f));
}

Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    return M(glm::ortho(l, r, b, t, n, f));
}

Matrix4x4 Matrix4x4::View(const Vector3& pos, const Quaternion& rot) {
    // The game looks along +z; GL's view space looks along -z, so the inverse pose is mirrored.
    Matrix4x4 inv = TRS(pos, rot, Vector3::one()).inverse();
    // Negates row 2, translation included: for an unturned eye at z = -10 the world origin lands
    // at view z = -10, in front.
    for (int c = 0; c < 4; ++c) inv.m[c * 4 + 2] = -inv.m[c * 4 + 2];
    return inv;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const { return M(G(*this) * G(o)); }
Matrix4x4 Matrix4x4::inverse() const { return M(glm::inverse(G(*this))); }

void Matrix4x4::Transform4(const Vector3& p, float out[4]) const {
    for (int r = 0; r < 4; ++r) out[r] = m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r];
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    float o[4];
    Transform4(p, o);
    // A w within 1e-12 of zero becomes +1e-12, so the divide below never meets zero.
    float w = std::fabs(o[3]) > 1e-12f ? o[3] : 1e-12f;
    return {o[0] / w, o[1] / w, o[2] / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}
