/*
 * Lets callers set up, push and query one physics body, with world_ deciding where a call goes.
 * While it is set, velocities, queued moves, forces and sleep requests are handed to the
 * PhysicsWorld. While it is null, velocities are kept in the body's own fields, moves go straight
 * to the transform, and forces and sleep requests are dropped. Settings are stored in the body
 * either way, and a change to one, the sleep delay aside, is reported through SettingsChanged.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

// Settings are copied; the copy starts at rest and joins the simulation when it becomes active.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      isKinematic_(o.isKinematic_),
      useGravity_(o.useGravity_),
      detectCollisions_(o.detectCollisions_),
      collisionDetectionMode_(o.collisionDetectionMode_),
      constraints_(o.constraints_),
      sleepDelay_(o.sleepDelay_) {}

Rigidbody::~Rigidbody() {
    // Covers a body destroyed while world_ is still set: the world is told before this object's
    // memory goes.
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() { Engine::Get().GetOrCreateSystem<PhysicsWorld>().AddBody(this); }

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}

// Without a world there is nobody to tell; the new value simply waits in its field.
void Rigidbody::SettingsChanged() {
    if (world_) world_->BodyChanged(this);
}

void Rigidbody::SetMass(float value) {
    // Setting the same value again, say every frame, stops here and reports no change to the
    // world.
    if (mass_ == value) return;
    mass_ = value;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    SettingsChanged();
}

void Rigidbody::SetDetectCollisions(bool value) {
    if (detectCollisions_ == value) return;
    detectCollisions_ = value;
    SettingsChanged();
}

void Rigidbody::SetDrag(float value) {
    if (drag_ == value) return;
    drag_ = value;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float value) {
    if (angularDrag_ == value) return;
    angularDrag_ = value;
    SettingsChanged();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode value) {
    if (collisionDetectionMode_ == value) return;
    collisionDetectionMode_ = value;
    SettingsChanged();
}

// Read by the world at every step; no rebuild is needed.
void Rigidbody::SetSleepDelay(float value) {
    // std::clamp would let a NaN through, as its comparisons with both bounds are false, so a NaN
    // is turned away first and the old delay stays. Other values are pulled into range: 5 becomes
    // 2, and 0 becomes 0.1.
    if (std::isnan(value)) return;
    sleepDelay_ = std::clamp(value, 0.1f, 2.f);
}

void Rigidbody::SetConstraints(uint32_t value) {
    if (constraints_ == value) return;
    constraints_ = value;
    SettingsChanged();
}

Vector3 Rigidbody::velocity() const { return world_ ? world_->BodyVelocity(this, false) : velocity_; }

// Outside the world, a vector with a NaN or infinite part is ignored and the earlier velocity
// stays.
void Rigidbody::SetVelocity(const Vector3& value) {
    if (world_)
        world_->SetBodyVelocity(this, value, false);
    else if (value.IsFinite())
        velocity_ = value;
}

Vector3 Rigidbody::angularVelocity() const { return world_ ? world_->BodyVelocity(this, true) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    if (world_)
        world_->SetBodyVelocity(this, value, true);
    else if (value.IsFinite())
        angularVelocity_ = value;
}

// Adds ω × r, with r running from the centre of mass to the point. A body turning at (0, 2, 0)
// rad/s gives a point 1 m along x an extra (0, 0, -2) m/s; at the centre of mass itself nothing is
// added.
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::position() const { return transform() ? transform()->position() : Vector3::zero(); }

Quaternion Rigidbody::rotation() const { return transform() ? transform()->rotation() : Quaternion::identity(); }

// The transform is set first, so it already holds the new pose when the world is told. The two
// flags name what changed: position here, rotation in SetRotation.
void Rigidbody::SetPosition(const Vector3& value) {
    if (!transform()) return;
    transform()->SetPosition(value);
    if (world_) world_->BodyTeleported(this, true, false);
}

void Rigidbody::SetRotation(const Quaternion& value) {
    if (!transform()) return;
    transform()->SetRotation(value);
    if (world_) world_->BodyTeleported(this, false, true);
}

// The half of the pose that is not asked for goes as null. Without a world there is no step to
// wait for, so the transform jumps at once.
void Rigidbody::MovePosition(const Vector3& target) {
    if (world_)
        world_->QueueBodyMove(this, &target, nullptr);
    else if (transform())
        transform()->SetPosition(target);
}

void Rigidbody::MoveRotation(const Quaternion& target) {
    if (world_)
        world_->QueueBodyMove(this, nullptr, &target);
    else if (transform())
        transform()->SetRotation(target);
}

// The null stands for "no point of application", and the last flag is true only for a torque.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (world_) world_->AddBodyForce(this, force, mode, nullptr, false);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (world_) world_->AddBodyForce(this, force, mode, &position, false);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (world_) world_->AddBodyForce(this, torque, mode, nullptr, true);
}

void Rigidbody::Sleep() {
    if (world_) world_->SetBodySleeping(this, true);
}

void Rigidbody::WakeUp() {
    if (world_) world_->SetBodySleeping(this, false);
}

bool Rigidbody::IsSleeping() const { return world_ ? world_->BodySleeping(this) : false; }

// Outside the world the object's position stands in, which is zero without a transform.
Vector3 Rigidbody::worldCenterOfMass() const {
    if (world_) return world_->BodyCenterOfMass(this);
    return position();
}
