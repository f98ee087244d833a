#pragma once

#include "platform/math/Vector3.h"

// A capsule that stands upright, as every character controller's does: the points within
// `radius` of the vertical segment from centre − halfSegment to centre + halfSegment. Two of them
// meet exactly and cheaply, which is what a crowd of characters pressing round each other asks
// of the physics over and over.
struct UprightCapsule {
    Vector3 center;
    float radius = 0;
    float halfSegment = 0;  // half the length of the inner segment (0: a sphere)

    // The first contact of this capsule moving from where it stands along the unit `direction`
    // for up to `distance` with `other`: the distance moved, the other's surface normal there
    // (toward this capsule) and the contact point on the other's surface. Capsules that already
    // touch meet at distance 0. False when they do not meet within `distance`.
    bool Sweep(const Vector3& direction, float distance, const UprightCapsule& other, float* at, Vector3* normal,
               Vector3* point) const;

    // The shortest move that takes this capsule out of `other` (zero when they are apart or
    // overlap by less than `tolerance`). Capsules on the same axis part sideways.
    Vector3 PushOutOf(const UprightCapsule& other, float tolerance) const;

    // From the nearest point of the other's segment to the nearest point of this one's.
    Vector3 Separation(const UprightCapsule& other) const;
};
