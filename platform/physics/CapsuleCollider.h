#pragma once

#include "platform/physics/AxialCollider.h"

// A capsule around `center`: `height` end to end (caps included) along the local axis
// `direction` (0 = x, 1 = y, 2 = z), `radius` round. A height below twice the radius makes it
// a sphere. The scale along the axis scales the height, the larger of the two others the radius.
class CapsuleCollider final : public AxialCollider {
    RINGFALL_COMPONENT(CapsuleCollider)
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& other) = default;

    ColliderShape LocalShape(const Vector3& lossyScale) const override {
        return AxialShape(ColliderShape::Kind::Capsule, lossyScale);
    }

protected:
    const char* ShapeName() const override { return "Capsule"; }
};
