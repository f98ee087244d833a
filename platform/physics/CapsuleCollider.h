#pragma once

#include "platform/physics/Collider.h"

// A capsule around `center`: `height` end to end (caps included) along the local axis
// `direction` (0 = x, 1 = y, 2 = z), `radius` round. A height below twice the radius makes it
// a sphere. The scale along the axis scales the height, the larger of the two others the radius.
class CapsuleCollider final : public Collider {
    RINGFALL_COMPONENT(CapsuleCollider)
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& other) = default;

    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    int direction() const { return direction_; }
    void SetDirection(int value);

    ColliderShape LocalShape(const Vector3& lossyScale) const override;

private:
    float radius_ = 0.5f;  // m
    float height_ = 2.f;   // m
    int direction_ = 1;    // 0..2
};
