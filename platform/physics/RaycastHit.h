#pragma once

#include "platform/math/Vector3.h"

class Collider;
class Rigidbody;
class Transform;

// Result of a ray cast. The pointers stay valid for the rest of the frame.
struct RaycastHit {
    Vector3 point;       // where the ray met the surface, world space
    Vector3 normal;      // surface normal there, unit length
    float distance = 0;  // from the ray's origin to `point`, metres
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, null for a static collider
    Transform* transform = nullptr;  // the body's transform, or the collider's without one
};
