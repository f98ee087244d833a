/*
 * Stores a joint's settings and passes changes on to the PhysicsWorld. Enabling hands the joint to
 * the world, and disabling or destroying it takes it out again. Setters store the new value before
 * calling SettingsChanged, whose flag tells whether the joint's frames are affected. While world_
 * is null, values are just stored.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

// Leaves world_ and record_ null, so the copy does not pass for a registered joint. It refers to
// the same connected body as its source.
CharacterJoint::CharacterJoint(const CharacterJoint& o)
    : Component(o),
      connectedBody_(o.connectedBody_),
      anchor_(o.anchor_),
      axis_(o.axis_),
      swingAxis_(o.swingAxis_),
      lowTwistLimit_(o.lowTwistLimit_),
      highTwistLimit_(o.highTwistLimit_),
      swing1Limit_(o.swing1Limit_),
      swing2Limit_(o.swing2Limit_),
      enableProjection_(o.enableProjection_),
      projectionDistance_(o.projectionDistance_),
      enableCollision_(o.enableCollision_) {}

CharacterJoint::~CharacterJoint() {
    if (world_) world_->RemoveJoint(this);
}

void CharacterJoint::OnEnable() { Engine::Get().GetOrCreateSystem<PhysicsWorld>().AddJoint(this); }

void CharacterJoint::OnDisable() {
    if (world_) world_->RemoveJoint(this);
}

void CharacterJoint::SettingsChanged(bool framesChanged) {
    if (world_) world_->JointChanged(this, framesChanged);
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
    // Without this check, setting the same body again would retake the rest pose from the current
    // poses.
    if (connectedBody_.get() == body) return;
    connectedBody_ = body;
    SettingsChanged(true);
}

// Has no equality check: on a registered joint even an unchanged anchor retakes the rest pose, so
// a bent joint takes its bend as the new rest.
void CharacterJoint::SetAnchor(const Vector3& value) {
    anchor_ = value;
    SettingsChanged(true);
}

void CharacterJoint::SetAxis(const Vector3& value) {
    axis_ = value;
    SettingsChanged(true);
}

void CharacterJoint::SetSwingAxis(const Vector3& value) {
    swingAxis_ = value;
    SettingsChanged(true);
}

// Limits leave the frames alone, so the rest pose is kept.
void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& value) {
    lowTwistLimit_ = value;
    SettingsChanged(false);
}

void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& value) {
    highTwistLimit_ = value;
    SettingsChanged(false);
}

void CharacterJoint::SetSwing1Limit(const SoftJointLimit& value) {
    swing1Limit_ = value;
    SettingsChanged(false);
}

void CharacterJoint::SetSwing2Limit(const SoftJointLimit& value) {
    swing2Limit_ = value;
    SettingsChanged(false);
}

// Projection and the collision flag change no joint frame; the world reads them every step or
// when it rebuilds the joint.
void CharacterJoint::SetEnableProjection(bool value) { enableProjection_ = value; }

void CharacterJoint::SetProjectionDistance(float value) { projectionDistance_ = value; }

void CharacterJoint::SetEnableCollision(bool value) {
    if (enableCollision_ == value) return;
    enableCollision_ = value;
    SettingsChanged(false);
}
