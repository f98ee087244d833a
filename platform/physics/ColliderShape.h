#pragma once

#include <cstdint>

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// The geometry of one collider, sizes already multiplied by its object's scale, placed in
// world space. Colliders build one for their queries; the physics world builds its shapes from
// the same numbers, so what ClosestPoint and bounds report matches what collides.
struct ColliderShape {
    enum class Kind : uint8_t { Box, Sphere, Capsule, Cylinder };

    Kind kind = Kind::Box;
    Vector3 halfExtents;  // box: half its size along its own axes (m)
    float radius = 0;     // sphere, capsule and cylinder (m)
    float height = 0;     // capsule: end to end, caps included (m), below 2 × radius a sphere;
                          // cylinder: face to face (m)
    int axis = 1;         // capsule and cylinder: the long axis in the shape's frame, 0 = x, 1 = y, 2 = z
    Vector3 position;     // centre of the shape
    Quaternion rotation;  // orientation of the shape's own axes

    // Sizes positive and finite, pose finite.
    bool IsValid() const;
    // Half the length of a capsule's inner segment (0 for a capsule that is a sphere).
    float CapsuleHalfSegment() const;
    // The point of the shape nearest to `point`; a point inside or on the surface comes back
    // unchanged.
    Vector3 ClosestPoint(const Vector3& point) const;
    bool Contains(const Vector3& point) const { return ClosestPoint(point) == point; }
    Bounds GetBounds() const;
    // m³
    float Volume() const;
    // Half the thinnest dimension: the box's smallest half extent, the radius, or for a
    // cylinder the smaller of its radius and half its height (m).
    float SmallestExtent() const;
};
