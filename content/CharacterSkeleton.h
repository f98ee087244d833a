#pragma once

#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// The one skeleton every character shares: hips at the top of the ragdoll, a spine with the head
// and arms, and two legs. Positions are in character space (the root stands on the ground at
// the origin, facing +z, right +x) for the rest pose, with every limb hanging straight down.
//
// Every bone's frame is the character's, except the hips: their up points out of the belly and
// their right toward the feet, which is what standing up reads to tell a body lying on its back
// from one lying on its front and to turn toward its feet.
namespace CharacterSkeleton {

enum Bone : int {
    Hips,
    Spine,
    Head,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR,
    kBoneCount
};

struct BoneInfo {
    const char* name;
    int parent;        // -1: the character's root
    Vector3 position;  // character space, rest pose
};

const BoneInfo& Info(int bone);
// Path below the character's root, as animation clips name it ("Hips/Spine/Head").
std::string Path(int bone);
// The bone's frame at rest, in character space.
Quaternion RestRotation(int bone);

// Local rotation of a bone turned by `euler` (degrees, about character axes through the bone's
// own joint) from its rest, with its parent at rest.
Quaternion LocalRotation(int bone, const Vector3& euler);
// Local position of a bone moved by `offset` (character space) from its rest.
Vector3 LocalPosition(int bone, const Vector3& offset = Vector3::zero());
// A point and a rotation of the rest pose (character space) in the bone's own space.
Vector3 ToBonePoint(int bone, const Vector3& point);
Quaternion ToBoneRotation(int bone, const Quaternion& rotation);
// A direction of character space in the bone's own space.
Vector3 ToBoneDirection(int bone, const Vector3& direction);

}  // namespace CharacterSkeleton
