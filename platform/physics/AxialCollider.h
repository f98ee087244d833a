#pragma once

#include "platform/physics/Collider.h"

// Base of the colliders that are round about one axis (capsule, cylinder): `height` along the
// local axis `direction` (0 = x, 1 = y, 2 = z), `radius` round, around `center`. The scale
// along the axis scales the height, the larger of the two others the radius.
class AxialCollider : public Collider {
public:
    AxialCollider() = default;
    AxialCollider(const AxialCollider& other) = default;

    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    int direction() const { return direction_; }
    void SetDirection(int value);

protected:
    // The shape of `kind` with this collider's sizes for an object of world scale `lossyScale`.
    ColliderShape AxialShape(ColliderShape::Kind kind, const Vector3& lossyScale) const;
    // "Capsule", "Cylinder": names the collider in warnings.
    virtual const char* ShapeName() const = 0;

private:
    float radius_ = 0.5f;  // m
    float height_ = 2.f;   // m
    int direction_ = 1;    // 0..2
};
