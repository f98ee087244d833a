#pragma once

#include <cmath>

#include "platform/math/Vector3.h"

// Axis-aligned box, stored as centre and half size (extents). Extents are never
// negative for boxes made through the constructor or SetMinMax.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // `size` is the full size along each axis.
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(AbsHalf(size)) {}

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = AbsHalf(hi - lo);
    }
    // Points on the surface count as inside.
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& o) {
        SetMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
    }
    Vector3 ClosestPoint(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return {std::fmin(std::fmax(p.x, lo.x), hi.x), std::fmin(std::fmax(p.y, lo.y), hi.y),
                std::fmin(std::fmax(p.z, lo.z), hi.z)};
    }

private:
    static Vector3 AbsHalf(const Vector3& v) { return {std::fabs(v.x) * 0.5f, std::fabs(v.y) * 0.5f, std::fabs(v.z) * 0.5f}; }
};
