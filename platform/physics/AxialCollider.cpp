/*
 * Stores the sizes and axis of a round collider, reports real changes through ShapeChanged, and
 * combines them with an object's scale into a ColliderShape.
 */
#include "platform/physics/AxialCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

void AxialCollider::SetRadius(float value) {
    if (radius_ == value) return;
    radius_ = value;
    ShapeChanged();
}

void AxialCollider::SetHeight(float value) {
    if (height_ == value) return;
    height_ = value;
    ShapeChanged();
}

void AxialCollider::SetDirection(int value) {
    // A bad axis keeps the old one, so AxialShape can rely on 0 to 2.
    if (value < 0 || value > 2) {
        Log::Warning(std::string(ShapeName()) + " collider of '" + name() + "': direction " + std::to_string(value) +
                     " is not 0, 1 or 2; left at " + std::to_string(direction_));
        return;
    }
    if (direction_ == value) return;
    direction_ = value;
    ShapeChanged();
}

// With direction 0, scale (2, -3, 1), radius 0.5 and height 2, `along` is 2 and `across` is 3,
// giving height 4 and radius 1.5.
ColliderShape AxialCollider::AxialShape(ColliderShape::Kind kind, const Vector3& lossyScale) const {
    const float sx = std::fabs(lossyScale.x), sy = std::fabs(lossyScale.y), sz = std::fabs(lossyScale.z);
    const float along = direction_ == 0 ? sx : (direction_ == 2 ? sz : sy);
    const float across = direction_ == 0 ? std::max(sy, sz) : (direction_ == 2 ? std::max(sx, sy) : std::max(sx, sz));
    ColliderShape s;
    s.kind = kind;
    s.radius = radius_ * across;
    s.height = height_ * along;
    s.axis = direction_;
    // Uses the signed scale, unlike the sizes, so a mirrored object has its center on the mirrored
    // side.
    s.position = Vector3::Scale(center(), lossyScale);
    return s;
}
