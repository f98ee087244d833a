#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class PhysicsWorld;
class Rigidbody;
struct PhysicsJointRecord;

// One angular limit of a joint. Only `limit` shapes the motion here; the other two are kept so
// that scene data can carry them.
struct SoftJointLimit {
    float limit = 0;            // degrees
    float bounciness = 0;       // 0..1
    float contactDistance = 0;  // degrees
};

// A ball joint with cone (swing) and twist limits between the Rigidbody on this object and
// `connectedBody` (or a fixed point in the world when that is null), as ragdolls use.
//
// The joint frame is set up when the joint joins the simulation, from the bodies' poses at that
// moment: it sits at `anchor` (local to this object), twists about `axis`, swings about
// `swingAxis` (swing1) and about axis × swingAxis (swing2). Joined bodies do not collide with
// each other unless enableCollision is set, and neither do two bodies hanging from one body by
// such joints, nor a body and the one its connected body hangs from (a ragdoll's neighbouring
// limbs pass through each other). With projection on, a joint whose two ends drift
// further apart than projectionDistance is snapped back after the step (the dynamic end moves).
// Between two kinematic bodies the joint does nothing.
class CharacterJoint final : public Component {
    RINGFALL_COMPONENT(CharacterJoint)
public:
    CharacterJoint() = default;
    CharacterJoint(const CharacterJoint& other);
    ~CharacterJoint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(const Vector3& value);
    Vector3 axis() const { return axis_; }
    void SetAxis(const Vector3& value);
    Vector3 swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vector3& value);
    SoftJointLimit lowTwistLimit() const { return lowTwistLimit_; }
    void SetLowTwistLimit(const SoftJointLimit& value);
    SoftJointLimit highTwistLimit() const { return highTwistLimit_; }
    void SetHighTwistLimit(const SoftJointLimit& value);
    SoftJointLimit swing1Limit() const { return swing1Limit_; }
    void SetSwing1Limit(const SoftJointLimit& value);
    SoftJointLimit swing2Limit() const { return swing2Limit_; }
    void SetSwing2Limit(const SoftJointLimit& value);
    bool enableProjection() const { return enableProjection_; }
    void SetEnableProjection(bool value);
    float projectionDistance() const { return projectionDistance_; }
    void SetProjectionDistance(float value);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    // Frames change with the anchor, the axes and the connected body: the joint's rest pose is
    // then taken again from the bodies' current poses.
    void SettingsChanged(bool framesChanged);

    PhysicsWorld* world_ = nullptr;
    PhysicsJointRecord* record_ = nullptr;

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;                       // local to this object, scaled with it
    Vector3 axis_ = Vector3::right();      // twist axis, local
    Vector3 swingAxis_ = Vector3::up();    // swing1 axis, local
    SoftJointLimit lowTwistLimit_{-20.f};  // degrees, -180..0
    SoftJointLimit highTwistLimit_{70.f};  // degrees, 0..180
    SoftJointLimit swing1Limit_{40.f};     // degrees, 0..180
    SoftJointLimit swing2Limit_{40.f};     // degrees, 0..180
    bool enableProjection_ = false;
    float projectionDistance_ = 0.1f;  // m
    bool enableCollision_ = false;
};
