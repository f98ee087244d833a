#include "platform/physics/BoxCollider.h"

#include <cmath>

void BoxCollider::SetSize(const Vector3& value) {
    if (size_ == value) return;
    size_ = value;
    ShapeChanged();
}

ColliderShape BoxCollider::LocalShape(const Vector3& lossyScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // A negative scale mirrors the box, which is the same box; a negative size is an error
    // and stays negative so that the physics leaves the collider out.
    const Vector3 scale{std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
    s.halfExtents = Vector3::Scale(size_, scale) * 0.5f;
    s.position = Vector3::Scale(center(), lossyScale);
    return s;
}
