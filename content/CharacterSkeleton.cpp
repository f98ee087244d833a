/*
 * Holds the shared skeleton's rest pose in one table and converts positions, directions and
 * rotations from character space into bone or parent space. Each conversion applies the inverse of
 * a rest rotation, which is the identity for every bone but Hips. Bone numbers index the table
 * unchecked, so they must lie from 0 to kBoneCount - 1.
 */
#include "content/CharacterSkeleton.h"

namespace CharacterSkeleton {
namespace {
// Rows must follow the Bone enum, whose values are the indices, with each parent above its
// children.
const BoneInfo kBones[kBoneCount] = {
    {"Hips", -1, {0, 0.62f, 0}},
    {"Spine", Hips, {0, 0.74f, 0}},
    {"Head", Spine, {0, 1.13f, 0}},
    {"UpperArm.L", Spine, {-0.36f, 1.04f, 0}},
    {"LowerArm.L", UpperArmL, {-0.36f, 0.80f, 0}},
    {"Hand.L", LowerArmL, {-0.36f, 0.58f, 0}},
    {"UpperArm.R", Spine, {0.36f, 1.04f, 0}},
    {"LowerArm.R", UpperArmR, {0.36f, 0.80f, 0}},
    {"Hand.R", LowerArmR, {0.36f, 0.58f, 0}},
    {"UpperLeg.L", Hips, {-0.15f, 0.55f, 0}},
    {"LowerLeg.L", UpperLegL, {-0.15f, 0.30f, 0}},
    {"UpperLeg.R", Hips, {0.15f, 0.55f, 0}},
    {"LowerLeg.R", UpperLegR, {0.15f, 0.30f, 0}},
};

// Hips: up = forward (out of the belly), right = down (toward the feet), forward = left.
const Quaternion kHipsRest = Quaternion::LookRotation(Vector3::left(), Vector3::forward());

Quaternion ParentRest(int bone) {
    const int parent = kBones[bone].parent;
    return parent < 0 ? Quaternion::identity() : RestRotation(parent);
}

Vector3 ParentPosition(int bone) {
    const int parent = kBones[bone].parent;
    return parent < 0 ? Vector3::zero() : kBones[parent].position;
}
}  // namespace

const BoneInfo& Info(int bone) { return kBones[bone]; }

std::string Path(int bone) {
    const BoneInfo& b = kBones[bone];
    return b.parent < 0 ? std::string(b.name) : Path(b.parent) + "/" + b.name;
}

Quaternion RestRotation(int bone) { return bone == Hips ? kHipsRest : Quaternion::identity(); }

// Read right to left: the bone's rest, then the turn about character axes, then the step into the
// parent's frame.
Quaternion LocalRotation(int bone, const Vector3& euler) {
    return Quaternion::Inverse(ParentRest(bone)) * Quaternion::Euler(euler) * RestRotation(bone);
}

// The Spine is 0.12 above the Hips, which becomes (-0.12, 0, 0) in the hips' turned frame.
Vector3 LocalPosition(int bone, const Vector3& offset) {
    return Quaternion::Inverse(ParentRest(bone)) * (kBones[bone].position - ParentPosition(bone) + offset);
}

Vector3 ToBonePoint(int bone, const Vector3& point) {
    return Quaternion::Inverse(RestRotation(bone)) * (point - kBones[bone].position);
}

Quaternion ToBoneRotation(int bone, const Quaternion& rotation) {
    return Quaternion::Inverse(RestRotation(bone)) * rotation;
}

Vector3 ToBoneDirection(int bone, const Vector3& direction) {
    return Quaternion::Inverse(RestRotation(bone)) * direction;
}

}  // namespace CharacterSkeleton
