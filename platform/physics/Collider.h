#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderShape.h"

class PhysicsWorld;
class Rigidbody;
struct PhysicsColliderRecord;

// Base of the box, sphere, capsule and cylinder colliders and of the character controller.
//
// Guarantees:
// - A collider takes part in the physics while it is enabled and its object is active. It
//   belongs to the nearest Rigidbody on its object or an ancestor; the colliders of one body
//   move as one. A collider without a body is static: moving its transform moves it.
// - Triggers detect overlaps without blocking anything. Contacts are reported after the physics
//   step that found them, to every behaviour of the collider's object and of its body's object
//   (disabled behaviours included, so a trigger can enable its owner), never from inside the
//   physics library: OnTriggerEnter once when an overlap begins, OnTriggerStay every step it
//   lasts (except while both sides rest: a body asleep inside a static trigger stays inside
//   silently), OnTriggerExit once when it ends; OnCollisionEnter when two solid colliders start
//   touching. Disabling, destroying or deactivating a collider ends its overlaps with an exit at
//   the next step. A trigger pair needs a body or a character controller on at least one side,
//   a solid pair a dynamic body.
// - A character controller never touches colliders of its own hierarchy (its ragdoll bones,
//   its weapons, its hit volumes).
// - A size that is zero, negative or not a number, or a pose that is not a number, leaves the
//   collider out of the simulation with one warning naming its object.
// Colliders get no frame callbacks.
class Collider : public Behaviour {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // Centre of the shape in the object's local space (scaled with the object).
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as its transform stands now.
    Bounds bounds() const;
    // The point of the collider nearest to `position`, from its geometry (triggers included). A
    // point inside the collider is returned unchanged.
    Vector3 ClosestPoint(const Vector3& position) const;

    // The shape in world space as the transform stands now, the object's scale applied.
    virtual ColliderShape WorldShape() const;
    // The shape for an object of world scale `lossyScale`, placed relative to the object's
    // transform (position is the scaled centre, rotation the shape's axes in the object's frame).
    virtual ColliderShape LocalShape(const Vector3& lossyScale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when a size changes so the physics rebuilds the shape.
    void ShapeChanged();
    // The world this collider is registered with, null while it is not.
    PhysicsWorld* physicsWorld() const { return world_; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    PhysicsColliderRecord* record_ = nullptr;
    Vector3 center_;
    bool isTrigger_ = false;
};
