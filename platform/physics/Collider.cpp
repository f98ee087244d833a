/*
 * Ties a collider's lifetime to its registration with the PhysicsWorld and answers geometry
 * queries. Enabling registers it, while disabling and destruction remove it if world_ is set.
 * Setters report real changes through ShapeChanged; bounds and ClosestPoint bypass the world and
 * compute from the current transform.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Collider::Collider() { frameCallbacks_ = false; }

// The copy is a new collider: it registers itself when its object becomes active.
Collider::Collider(const Collider& other) : Behaviour(other), center_(other.center_), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
    if (world_) world_->RemoveCollider(this, true);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& value) {
    if (center_ == value) return;
    center_ = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(this);
}

// A registered collider takes the world's answer; otherwise the hierarchy is searched, giving null
// without an object.
Rigidbody* Collider::attachedRigidbody() const {
    if (world_) return world_->AttachedBody(this);
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

ColliderShape Collider::WorldShape() const {
    const Transform* t = transform();
    ColliderShape s = LocalShape(t ? t->lossyScale() : Vector3::one());
    if (t) {
        const Quaternion r = t->rotation();
        // LocalShape has already scaled the position, so it is only turned and moved here: (1, 0,
        // 0) on an object at (5, 0, 0) turned 180 degrees about y lands at (4, 0, 0).
        s.position = t->position() + r * s.position;
        s.rotation = r * s.rotation;
    }
    return s;
}

Bounds Collider::bounds() const { return WorldShape().GetBounds(); }

Vector3 Collider::ClosestPoint(const Vector3& position) const { return WorldShape().ClosestPoint(position); }

void Collider::OnEnable() { Engine::Get().GetOrCreateSystem<PhysicsWorld>().AddCollider(this); }

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}
