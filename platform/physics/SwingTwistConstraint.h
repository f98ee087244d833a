#pragma once

#include <btBulletDynamicsCommon.h>

// A ball joint with an elliptical swing cone and a symmetric twist limit, as a ragdoll's joints
// need, for Bullet's sequential-impulse solver.
//
// Each body carries a joint frame; the joint keeps the frames' origins together and limits how
// far A's frame may turn from B's: the twist about the frames' x axis to ±twistSpan, and the
// swing of A's x axis away from B's to an ellipse with half-angles swing1Span (turning about z,
// towards y) and swing2Span (turning about y, towards z). A limit costs the solver a row only while it
// is reached; the angles come from one relative rotation, worked out once a step and shared by
// the solver's two questions (how many rows, and what they are), which it always asks in that
// order within one step for the same poses. Each limit pushes back the way Bullet's cone-twist
// joint does, so that ragdolls move as they did with it.
class SwingTwistConstraint final : public btTypedConstraint {
public:
    // `b` may be btTypedConstraint::getFixedBody() for a joint to the world (frameB is then in
    // world space).
    SwingTwistConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB);

    // Half-angles in radians, each clamped to 0..pi. A swing span under 0.01 is taken as 0.01 (a
    // narrow cone, never a hinge); a twist span up to 0.01 locks the twist both ways.
    void SetLimits(btScalar swing1Span, btScalar swing2Span, btScalar twistSpan);

    const btTransform& getAFrame() const { return frameA_; }
    const btTransform& getBFrame() const { return frameB_; }

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    // Error and mixing settings are the solver's global ones; per-joint ones are not kept.
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    void Measure();

    btTransform frameA_, frameB_;
    btScalar swing1Span_ = SIMD_PI, swing2Span_ = SIMD_PI, twistSpan_ = SIMD_PI;
    btScalar inv1Sq_ = 0, inv2Sq_ = 0;  // 1 / span², for the ellipse
    btScalar cosInner_ = -1;            // cos of the smaller swing span: inside it, no test
    // From the last Measure, for getInfo2.
    bool swingRow_ = false, twistRow_ = false;
    btVector3 swingAxis_{0, 0, 0}, twistAxis_{0, 0, 0};  // world, the way the row turns A back
    btScalar swingError_ = 0, twistError_ = 0;           // radians past the limit
};
