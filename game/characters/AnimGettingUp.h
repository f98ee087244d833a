#pragma once

#include <vector>

#include "game/shared/BoneTransform.h"
#include "platform/core/Behaviour.h"

class Animator;
class CharacterJoint;
class Collider;
class PlayerController;
class Rigidbody;
class Transform;

// A second, simpler ragdoll switch for the player: the whole hierarchy's bodies, colliders and
// joint collisions go on or off together, with the animator the other way round. Nothing in the
// game calls it; scene bindings (a button, an animation event) may.
class AnimGettingUp : public Behaviour {
    RINGFALL_COMPONENT(AnimGettingUp)
public:
    Ref<Animator> animator;
    std::vector<Ref<Rigidbody>> Rigibodies;
    std::vector<Ref<Collider>> Colliders;
    std::vector<Ref<CharacterJoint>> Joints;
    std::vector<BoneTransform> standUpBoneTransforms;
    std::vector<BoneTransform> ragdollBoneTransforms;
    Ref<Transform> Root;
    std::vector<Ref<Transform>> Bones;
    Ref<PlayerController> playerController;

    // Plays "idle" from its start; the animator runs only while not a ragdoll.
    void EnableRagdollMode(bool IsRagdoll);
    // Every body at rest and out of the collisions, every collider and joint collision off.
    void TurnOffRagdoll();

    void Awake() override;
    void Start() override;
};
