#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// A bone's local pose.
struct BoneTransform {
    Vector3 Position;
    Quaternion Rotation;
};
