/*
 * Geometry of box, sphere, capsule and cylinder shapes: validity, nearest point, bounding box,
 * volume and smallest half-size. Each method switches on the kind and reads just the fields that
 * kind uses. The calculations do not check their input, so IsValid has to hold for their results
 * to mean anything. Capsules are treated as a segment with a radius around it, and
 * CapsuleHalfSegment supplies that segment to the other methods.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace {
bool Finite(float v) { return std::isfinite(v); }

Vector3 AxisVector(int axis) { return axis == 0 ? Vector3::right() : (axis == 2 ? Vector3::forward() : Vector3::up()); }
}  // namespace

bool ColliderShape::IsValid() const {
    if (!position.IsFinite() || !rotation.IsFinite()) return false;
    switch (kind) {
        case Kind::Box:
            return halfExtents.IsFinite() && halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0;
        case Kind::Sphere:
            return Finite(radius) && radius > 0;
        case Kind::Capsule:
            // A capsule may have height 0, since CapsuleHalfSegment then makes it a sphere; a
            // cylinder of height 0 would be flat and is refused.
            return Finite(radius) && Finite(height) && radius > 0 && height >= 0 && axis >= 0 && axis <= 2;
        case Kind::Cylinder:
            return Finite(radius) && Finite(height) && radius > 0 && height > 0 && axis >= 0 && axis <= 2;
    }
    return false;
}

float ColliderShape::CapsuleHalfSegment() const { return std::max(0.f, height * 0.5f - radius); }

Vector3 ColliderShape::ClosestPoint(const Vector3& point) const {
    switch (kind) {
        case Kind::Box: {
            // Turned into the box's own frame, the box is aligned with the axes and each
            // coordinate can be clamped separately. std::clamp needs non-negative half extents.
            const Vector3 local = Quaternion::Inverse(rotation) * (point - position);
            const Vector3 clamped{std::clamp(local.x, -halfExtents.x, halfExtents.x),
                                  std::clamp(local.y, -halfExtents.y, halfExtents.y),
                                  std::clamp(local.z, -halfExtents.z, halfExtents.z)};
            // Inside: hand the caller's point back bit for bit rather than a rotated copy.
            if (clamped == local) return point;
            return position + rotation * clamped;
        }
        case Kind::Sphere: {
            const Vector3 d = point - position;
            const float m = d.magnitude();
            // Returning here also keeps the division below away from zero, as m is then greater
            // than the radius.
            if (m <= radius) return point;
            return position + d * (radius / m);
        }
        case Kind::Capsule: {
            const Vector3 a = rotation * AxisVector(axis);
            const float h = CapsuleHalfSegment();
            // Finds the nearest point s on the capsule's inner segment; the rest is the sphere
            // case around s.
            const float t = std::clamp(Vector3::Dot(point - position, a), -h, h);
            const Vector3 s = position + a * t;
            const Vector3 d = point - s;
            const float m = d.magnitude();
            if (m <= radius) return point;
            return s + d * (radius / m);
        }
        case Kind::Cylinder: {
            // The nearest point of a disc times a segment: the nearest of each.
            const Vector3 a = rotation * AxisVector(axis);
            const float along = Vector3::Dot(point - position, a);
            const float h = height * 0.5f;
            const float t = std::clamp(along, -h, h);
            // Splits the offset into a part along the axis and a part across it, which are limited
            // independently. For an upright cylinder at the origin with radius 1 and height 2, the
            // point (3, 5, 0) has along 5 and across (3, 0, 0), clamped to 1 and (1, 0, 0), so the
            // result is (1, 1, 0).
            const Vector3 across = point - position - a * along;
            const float m = across.magnitude();
            if (t == along && m <= radius) return point;
            return position + a * t + (m <= radius ? across : across * (radius / m));
        }
    }
    return point;
}

Bounds ColliderShape::GetBounds() const {
    Bounds b;
    b.center = position;
    switch (kind) {
        case Kind::Box: {
            // |R| · h: each world axis gathers the absolute projections of the box's axes.
            const Vector3 ax = rotation * Vector3::right(), ay = rotation * Vector3::up(),
                          az = rotation * Vector3::forward();
            b.extents = {
                std::fabs(ax.x) * halfExtents.x + std::fabs(ay.x) * halfExtents.y + std::fabs(az.x) * halfExtents.z,
                std::fabs(ax.y) * halfExtents.x + std::fabs(ay.y) * halfExtents.y + std::fabs(az.y) * halfExtents.z,
                std::fabs(ax.z) * halfExtents.x + std::fabs(ay.z) * halfExtents.y + std::fabs(az.z) * halfExtents.z};
            break;
        }
        case Kind::Sphere:
            b.extents = {radius, radius, radius};
            break;
        case Kind::Capsule: {
            // Half the inner segment as a world vector. Its absolute components reach the cap
            // centres, and the radius added on every axis covers the round caps.
            const Vector3 a = rotation * AxisVector(axis) * CapsuleHalfSegment();
            b.extents = {std::fabs(a.x) + radius, std::fabs(a.y) + radius, std::fabs(a.z) + radius};
            break;
        }
        case Kind::Cylinder: {
            // Along each world axis: half the height times the axis' share, plus the disc's reach.
            const Vector3 a = rotation * AxisVector(axis);
            const float h = height * 0.5f;
            // c is the cylinder axis' component along one world axis. With height 2, radius 0.5
            // and c = 0.6 the reach is 0.6 * 1 + 0.5 * 0.8 = 1. The max keeps rounding that pushes
            // c * c just above 1 from giving the square root of a negative number.
            auto reach = [&](float c) { return std::fabs(c) * h + radius * std::sqrt(std::max(0.f, 1.f - c * c)); };
            b.extents = {reach(a.x), reach(a.y), reach(a.z)};
            break;
        }
    }
    return b;
}

float ColliderShape::Volume() const {
    const float ball = 4.f / 3.f * Mathf::PI * radius * radius * radius;
    switch (kind) {
        case Kind::Box:
            return 8.f * halfExtents.x * halfExtents.y * halfExtents.z;
        case Kind::Sphere:
            return ball;
        case Kind::Capsule:
            // The straight part plus two half balls. Height 2 and radius 0.5 give about 0.785 +
            // 0.524 = 1.309.
            return Mathf::PI * radius * radius * (2.f * CapsuleHalfSegment()) + ball;
        case Kind::Cylinder:
            return Mathf::PI * radius * radius * height;
    }
    return 0.f;
}

// A half-size, measured from the centre. The radius serves for capsules too, because their half
// length never falls below it.
float ColliderShape::SmallestExtent() const {
    if (kind == Kind::Box) return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    if (kind == Kind::Cylinder) return std::min(radius, height * 0.5f);
    return radius;
}
