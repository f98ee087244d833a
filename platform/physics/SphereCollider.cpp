/*
 * Describes a sphere to the physics code as a shape with the object's scale already applied.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

void SphereCollider::SetRadius(float value) {
    if (radius_ == value) return;
    radius_ = value;
    ShapeChanged();
}

ColliderShape SphereCollider::LocalShape(const Vector3& lossyScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    // Absolute values keep mirrored scales positive: radius 0.5 at scale (1, -3, 2) gives 1.5. The
    // centre is still scaled axis by axis.
    s.radius = radius_ * std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
    s.position = Vector3::Scale(center(), lossyScale);
    return s;
}
