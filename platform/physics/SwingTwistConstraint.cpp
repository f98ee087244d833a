#include "platform/physics/SwingTwistConstraint.h"

#include <algorithm>

namespace {
// Of a limit's overshoot, the share the solver takes back each step.
constexpr btScalar kLimitBias = 0.3f;
// Spans below this are taken as this: an ellipse needs two real axes.
constexpr btScalar kSmallestSwing = 0.01f;
// A twist span up to this locks the twist, both ways.
constexpr btScalar kLockedTwist = 0.01f;
}  // namespace

SwingTwistConstraint::SwingTwistConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                           const btTransform& frameB)
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, a, b), frameA_(frameA), frameB_(frameB) {
    SetLimits(SIMD_PI, SIMD_PI, SIMD_PI);
}

void SwingTwistConstraint::SetLimits(btScalar swing1Span, btScalar swing2Span, btScalar twistSpan) {
    swing1Span_ = std::clamp(swing1Span, kSmallestSwing, SIMD_PI);
    swing2Span_ = std::clamp(swing2Span, kSmallestSwing, SIMD_PI);
    twistSpan_ = std::clamp(twistSpan, btScalar(0), SIMD_PI);
    inv1Sq_ = 1 / (swing1Span_ * swing1Span_);
    inv2Sq_ = 1 / (swing2Span_ * swing2Span_);
    cosInner_ = btCos(std::min(swing1Span_, swing2Span_));
}

// The relative rotation R of A's joint frame seen in B's (R_ij = b_i · a_j over the frames' world
// axes) gives both angles without a quaternion: A's x axis in B's frame is R's first column, and
// the twist is the angle of the swing-free rotation left about x, whose half-angle has tangent
// x/w for R's quaternion (w, x, y, z), read from R's entries.
void SwingTwistConstraint::Measure() {
    const btMatrix3x3 ma = m_rbA.getCenterOfMassTransform().getBasis() * frameA_.getBasis();
    const btMatrix3x3 mb = m_rbB.getCenterOfMassTransform().getBasis() * frameB_.getBasis();
    const btVector3 ax = ma.getColumn(0), ay = ma.getColumn(1), az = ma.getColumn(2);
    const btVector3 bx = mb.getColumn(0), by = mb.getColumn(1), bz = mb.getColumn(2);
    const btScalar rxx = bx.dot(ax), ryx = by.dot(ax), rzx = bz.dot(ax);
    const btScalar ryy = by.dot(ay), rzz = bz.dot(az);

    swingRow_ = false;
    // Within the smaller span the swing is inside the ellipse whatever its direction.
    if (rxx < cosInner_) {
        const btScalar sin2 = ryx * ryx + rzx * rzx;
        const btScalar swing = btAtan2(btSqrt(sin2), rxx);
        const btScalar across = ryx * ryx * inv1Sq_ + rzx * rzx * inv2Sq_;
        // Straight back (sin2 = 0) the direction is lost; the smaller span is then the limit.
        const btScalar limit = across > SIMD_EPSILON ? btSqrt(sin2 / across) : std::min(swing1Span_, swing2Span_);
        if (swing > limit) {
            // Back across the ellipse, the direction straight back leant towards its normal by
            // the spans' ratio (the true normal leans by its square): so the cone-twist joint
            // pushed, and narrow cones (knees, elbows) bend and settle as they did with it.
            btVector3 n(0, -rzx, ryx * swing2Span_ / swing1Span_);
            if (n.length2() < SIMD_EPSILON) n.setValue(0, 0, 1);
            n.normalize();
            swingAxis_ = -(by * n.y() + bz * n.z());
            swingError_ = swing - limit;
            swingRow_ = true;
        }
    }

    // 4w², 4x² and 4wx of R's quaternion; the larger of the first two keeps the ratio exact.
    const btScalar w4 = 1 + rxx + ryy + rzz;
    const btScalar x4 = 1 + rxx - ryy - rzz;
    const btScalar wx4 = bz.dot(ay) - by.dot(az);
    btScalar twist = 2 * (w4 >= x4 ? btAtan2(wx4, w4) : btAtan2(x4, wx4));
    if (twist > SIMD_PI) twist -= SIMD_2_PI;
    twistRow_ = twistSpan_ <= kLockedTwist || btFabs(twist) > twistSpan_;
    if (twistRow_) {
        // About B's twist axis, as the cone-twist joint turned it back.
        const btVector3 t = bx.normalized();
        if (twistSpan_ <= kLockedTwist) {
            twistAxis_ = -t;
            twistError_ = twist;
        } else {
            twistAxis_ = twist > 0 ? -t : t;
            twistError_ = btFabs(twist) - twistSpan_;
        }
    }
}

void SwingTwistConstraint::getInfo1(btConstraintInfo1* info) {
    Measure();
    const int limits = int(swingRow_) + int(twistRow_);
    info->m_numConstraintRows = 3 + limits;
    info->nub = 3 - limits;
}

void SwingTwistConstraint::getInfo2(btConstraintInfo2* info) {
    const btTransform& ta = m_rbA.getCenterOfMassTransform();
    const btTransform& tb = m_rbB.getCenterOfMassTransform();
    const btVector3 ra = ta.getBasis() * frameA_.getOrigin();
    const btVector3 rb = tb.getBasis() * frameB_.getOrigin();
    const btVector3 gap = (tb.getOrigin() + rb) - (ta.getOrigin() + ra);
    const btScalar linear = info->fps * info->erp;
    const int skip = info->rowskip;
    // The anchor's three directions: A's point and B's point move together.
    for (int j = 0; j < 3; ++j) {
        btVector3 e(0, 0, 0);
        e[j] = 1;
        const btVector3 armA = ra.cross(e), armB = -rb.cross(e);
        info->m_J1linearAxis[j * skip + j] = 1;
        info->m_J2linearAxis[j * skip + j] = -1;
        for (int k = 0; k < 3; ++k) {
            info->m_J1angularAxis[j * skip + k] = armA[k];
            info->m_J2angularAxis[j * skip + k] = armB[k];
        }
        info->m_constraintError[j * skip] = linear * gap[j];
        info->m_lowerLimit[j * skip] = -SIMD_INFINITY;
        info->m_upperLimit[j * skip] = SIMD_INFINITY;
    }
    const btScalar angular = info->fps * kLimitBias;
    int at = 3 * skip;
    auto limitRow = [&](const btVector3& axis, btScalar error, btScalar lower) {
        for (int k = 0; k < 3; ++k) {
            info->m_J1angularAxis[at + k] = axis[k];
            info->m_J2angularAxis[at + k] = -axis[k];
        }
        info->m_constraintError[at] = angular * error;
        info->m_lowerLimit[at] = lower;
        info->m_upperLimit[at] = SIMD_INFINITY;
        at += skip;
    };
    // A limit only pushes back; a locked twist holds both ways.
    if (swingRow_) limitRow(swingAxis_, swingError_, 0);
    if (twistRow_) limitRow(twistAxis_, twistError_, twistSpan_ <= kLockedTwist ? -SIMD_INFINITY : btScalar(0));
}
