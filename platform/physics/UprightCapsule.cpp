#include "platform/physics/UprightCapsule.h"

#include <algorithm>
#include <cmath>

namespace {
// The smaller root of a·t² + b·t + c = 0 that lies in [0, limit] (a > 0), or a negative number.
float EntryTime(float a, float b, float c, float limit) {
    const float disc = b * b - 4.f * a * c;
    if (disc < 0) return -1.f;
    const float t = (-b - std::sqrt(disc)) / (2.f * a);
    return t >= 0 && t <= limit ? t : -1.f;
}
}  // namespace

Vector3 UprightCapsule::Separation(const UprightCapsule& other) const {
    // Vertically, the gap between the two segments (0 where their heights overlap).
    const float lowGap = (center.y - halfSegment) - (other.center.y + other.halfSegment);
    const float highGap = (center.y + halfSegment) - (other.center.y - other.halfSegment);
    const float dy = lowGap > 0 ? lowGap : (highGap < 0 ? highGap : 0.f);
    return {center.x - other.center.x, dy, center.z - other.center.z};
}

bool UprightCapsule::Sweep(const Vector3& direction, float distance, const UprightCapsule& other, float* at,
                           Vector3* normal, Vector3* point) const {
    // The moving centre against the other capsule grown by this one: a capsule of both radii
    // round a segment of both lengths.
    const float r = radius + other.radius;
    const float h = halfSegment + other.halfSegment;
    const Vector3 o = center - other.center;
    float t = -1.f;
    const Vector3 gap = Separation(other);
    if (gap.sqrMagnitude() <= r * r) {
        t = 0;
    } else {
        auto consider = [&t](float candidate) {
            if (candidate >= 0 && (t < 0 || candidate < t)) t = candidate;
        };
        // The side: a vertical cylinder, entered within the segment's heights.
        const float a = direction.x * direction.x + direction.z * direction.z;
        if (a > 1e-12f) {
            const float side =
                EntryTime(a, 2.f * (o.x * direction.x + o.z * direction.z), o.x * o.x + o.z * o.z - r * r, distance);
            if (side >= 0 && std::fabs(o.y + direction.y * side) <= h) consider(side);
        }
        // The two round ends.
        for (const float end : {h, -h}) {
            const Vector3 e{o.x, o.y - end, o.z};
            consider(EntryTime(1.f, 2.f * Vector3::Dot(e, direction), e.sqrMagnitude() - r * r, distance));
        }
    }
    if (t < 0) return false;
    UprightCapsule moved = *this;
    moved.center += direction * t;
    Vector3 n = moved.Separation(other);
    const float length = n.magnitude();
    n = length > 1e-6f ? n / length : -direction;
    // On the other's segment, level with the middle of where the two overlap in height.
    const float low = std::max(moved.center.y - moved.halfSegment, other.center.y - other.halfSegment);
    const float high = std::min(moved.center.y + moved.halfSegment, other.center.y + other.halfSegment);
    const float y =
        std::clamp(0.5f * (low + high), other.center.y - other.halfSegment, other.center.y + other.halfSegment);
    *at = t;
    *normal = n;
    *point = Vector3{other.center.x, y, other.center.z} + n * other.radius;
    return true;
}

Vector3 UprightCapsule::PushOutOf(const UprightCapsule& other, float tolerance) const {
    const Vector3 gap = Separation(other);
    const float length = gap.magnitude();
    const float depth = radius + other.radius - length;
    if (depth <= tolerance) return Vector3::zero();
    const Vector3 n = length > 1e-6f ? gap / length : Vector3::right();
    return n * depth;
}
