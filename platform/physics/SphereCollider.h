#pragma once

#include "platform/physics/Collider.h"

// A sphere of `radius` around `center`; the object's largest scale axis scales it.
class SphereCollider final : public Collider {
    RINGFALL_COMPONENT(SphereCollider)
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) = default;

    float radius() const { return radius_; }
    void SetRadius(float value);

    ColliderShape LocalShape(const Vector3& lossyScale) const override;

private:
    float radius_ = 0.5f;  // m
};
