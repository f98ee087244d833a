/*
 * Reads transform poses by walking parent links upward, and compares such a chain with one saved
 * earlier by address.
 */
#include "platform/physics/Pose.h"

#include "platform/core/Transform.h"

Pose WorldPose(const Transform* t) { return {t->position(), t->rotation()}; }

Pose PoseInAncestor(const Transform* t, const Transform* ancestor) {
    if (t == ancestor) return {};
    Vector3 p = t->localPosition();
    Quaternion q = t->localRotation();
    const Transform* u = t->parent();
    for (; u && u != ancestor; u = u->parent()) {
        p = u->localPosition() + u->localRotation() * Vector3::Scale(u->localScale(), p);
        q = (u->localRotation() * q).normalized();
    }
    // The loop stops below the ancestor, so its scale is still due; with no such ancestor, u is
    // null and the pose stays relative to the root's parent space.
    if (u) p = Vector3::Scale(u->lossyScale(), p);
    return {p, q};
}

std::vector<Transform*> Ancestry(const Transform* t) {
    std::vector<Transform*> out;
    for (Transform* u = t->parent(); u; u = u->parent()) out.push_back(u);
    return out;
}

bool AncestryChanged(const Transform* t, const std::vector<Transform*>& known) {
    size_t i = 0;
    for (Transform* u = t->parent(); u; u = u->parent(), ++i)
        if (i >= known.size() || known[i] != u) return true;
    // Catches a chain that got shorter: three known, two walked, 2 != 3.
    return i != known.size();
}
