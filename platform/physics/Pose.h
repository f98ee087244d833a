#pragma once

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Transform;

// A rigid placement: rotate, then move.
struct Pose {
    Vector3 p;
    Quaternion q;

    Pose operator*(const Pose& o) const { return {p + q * o.p, (q * o.q).normalized()}; }
    Pose Inverse() const {
        const Quaternion iq = Quaternion::Inverse(q);
        return {iq * (-p), iq};
    }
    bool IsFinite() const { return p.IsFinite() && q.IsFinite(); }
    bool operator==(const Pose& o) const { return p == o.p && q == o.q; }
    bool operator!=(const Pose& o) const { return !(*this == o); }
};

// World pose of a transform (scale left out).
Pose WorldPose(const Transform* t);
// Pose of `t` in the frame of its ancestor `ancestor` (the ancestor's scale applied), from the
// local values alone, so that an unchanged hierarchy gives bit-identical results every time.
Pose PoseInAncestor(const Transform* t, const Transform* ancestor);
// The parents of `t` up to its root, nearest first, and whether that chain has changed since.
std::vector<Transform*> Ancestry(const Transform* t);
bool AncestryChanged(const Transform* t, const std::vector<Transform*>& known);
