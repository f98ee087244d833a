#pragma once

#include "platform/math/Vector3.h"

// A half-line in world space. The direction is normalised on construction.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
