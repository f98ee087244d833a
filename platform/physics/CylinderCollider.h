#pragma once

#include "platform/physics/AxialCollider.h"

// A solid round column around `center`: `height` face to face along the local axis `direction`
// (0 = x, 1 = y, 2 = z), `radius` round; a flat disc of ground, a pillar. The scale along the
// axis scales the height, the larger of the two others the radius.
class CylinderCollider final : public AxialCollider {
    RINGFALL_COMPONENT(CylinderCollider)
public:
    CylinderCollider() = default;
    CylinderCollider(const CylinderCollider& other) = default;

    ColliderShape LocalShape(const Vector3& lossyScale) const override {
        return AxialShape(ColliderShape::Kind::Cylinder, lossyScale);
    }

protected:
    const char* ShapeName() const override { return "Cylinder"; }
};
