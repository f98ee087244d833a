/*
 * Three- and two-component float vectors with the arithmetic that the rest of the math code builds
 * on. Operators act per component and pass infinities and NaN through. Helpers that divide by a
 * length check first for one near zero, while operator/ leaves a zero divisor to the caller.
 * Nothing here throws or allocates.
 */
#pragma once

#include <cmath>

// World-space vector in units, y up. Plain value type; every operation is inline so hot game
// code (movement, chain maths) costs no calls.
struct Vector3 {
    // A default vector is zero, not uninitialised.
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Exact comparison with no tolerance, so computed results that differ by rounding are unequal.
    // It suits tests against values returned as they are, such as zero() from normalized().
    constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vector3& o) const { return !(*this == o); }
    // There is no range check: every index other than 0 and 1 refers to z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // Skips the square root, so prefer it for comparing lengths, against a squared limit.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Vectors of length 1e-5 or less normalise to zero, so callers never divide by ~0.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    // A vector too short to normalise becomes zero here, losing its old value.
    void Normalize() { *this = normalized(); }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: Cross(up, forward) is right, and swapping them gives
    // left. Parallel inputs give zero, which LookRotation tests for.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t clamped to [0, 1].
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    // With t outside 0..1 this carries on along the line past a or b.
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returning target itself makes arrival exact, so callers can test it with ==. The m == 0
        // test matters for a negative maxDelta, where the first test fails and the division below
        // would be by zero.
        if (m <= maxDelta || m == 0) return target;
        // From the origin to (10, 0, 0) with maxDelta 3 this gives (3, 0, 0). A negative maxDelta
        // moves away from the target.
        return current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float m = v.magnitude();
        // (3, 4, 0) has length 5, so a limit of 2 scales it by 0.4 to (1.2, 1.6, 0). Shorter
        // vectors come back unchanged.
        return m > maxLength && m > 0 ? v * (maxLength / m) : v;
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float d = Dot(onNormal, onNormal);
        // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto
        // (2, 0, 0) is 6 / 4 times (2, 0, 0), or (3, 0, 0). A near-zero onNormal gives zero.
        return d < 1e-12f ? zero() : onNormal * (Dot(v, onNormal) / d);
    }
    // Removes the part along the normal, so (3, 4, 0) with normal up leaves (3, 0, 0). A near-zero
    // normal leaves v as it was.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vector3& a, const Vector3& b) {
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        // A vector with almost no length has no direction, so the angle is reported as 0 rather
        // than dividing by nearly zero.
        if (d < 1e-15f) return 0;
        float c = Dot(a, b) / d;
        // Rounding can put the cosine of parallel vectors just outside -1..1, where acos returns
        // NaN.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return std::acos(c) * 57.29578f;
    }
    // Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1,
    // 2, 0). Bounds uses Min and Max to grow a box. If one component is NaN, fmin and fmax return
    // the other.
    static Vector3 Min(const Vector3& a, const Vector3& b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vector3 Max(const Vector3& a, const Vector3& b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
};

// Lets the scalar stand on the left as well.
inline Vector3 operator*(float s, const Vector3& v) { return v * s; }

// The two-component counterpart of Vector3, which the input system uses for pointer positions and
// the stick. Cutoffs and clamping match those above.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float m = magnitude();
        // As in Vector3, lengths up to 1e-5 give zero, so a stick at rest yields no direction
        // instead of NaN.
        return m > 1e-5f ? *this / m : zero();
    }
    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        // Clamping t keeps the result on the segment between a and b.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        float m = v.magnitude();
        // Limits length without changing direction: (1, 1) with a limit of 1 becomes about (0.707,
        // 0.707), whereas clamping each component would leave it at length 1.41.
        return m > maxLength && m > 0 ? v * (maxLength / m) : v;
    }
};
inline Vector2 operator*(float s, const Vector2& v) { return v * s; }
