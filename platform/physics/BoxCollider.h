#pragma once

#include "platform/physics/Collider.h"

// A box, `size` metres along the object's local axes around `center`.
class BoxCollider final : public Collider {
    RINGFALL_COMPONENT(BoxCollider)
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;

    Vector3 size() const { return size_; }
    void SetSize(const Vector3& value);

    ColliderShape LocalShape(const Vector3& lossyScale) const override;

private:
    Vector3 size_ = Vector3::one();
};
