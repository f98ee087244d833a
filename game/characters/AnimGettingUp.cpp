/*
 * Switches a character between animation and ragdoll physics. Awake gathers the rigidbodies,
 * colliders, joints and bones, and Start records each bone's standing pose. EnableRagdollMode sets
 * the physics parts opposite to the animator, while TurnOffRagdoll only switches the physics parts
 * off and leaves the animator and the player's flag alone.
 */
#include "game/characters/AnimGettingUp.h"

#include "game/player/PlayerController.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr const char* kIdle = "idle";
}  // namespace

void AnimGettingUp::Awake() {
    animator = GetComponent<Animator>();
    playerController = GetComponent<PlayerController>();
    // Cleared first, so running Awake again does not list a part twice.
    Rigibodies.clear();
    Colliders.clear();
    Joints.clear();
    for (Rigidbody* rb : GetComponentsInChildren<Rigidbody>()) Rigibodies.push_back(rb);
    for (Collider* c : GetComponentsInChildren<Collider>()) Colliders.push_back(c);
    for (CharacterJoint* j : GetComponentsInChildren<CharacterJoint>()) Joints.push_back(j);
    Bones.clear();
    if (Root)
        for (Transform* t : Root->GetComponentsInChildren<Transform>()) Bones.push_back(t);
    // Entry i belongs to Bones[i], so both lists must keep the same size and order; without a Root
    // both are empty.
    standUpBoneTransforms.assign(Bones.size(), BoneTransform{});
}

void AnimGettingUp::Start() {
    // The idle pose at time 0 is applied before the bones are read; without that clip, their
    // current pose is recorded.
    if (Animator* a = animator.get())
        if (auto clip = a->FindClip(kIdle)) clip->SampleAnimation(gameObject(), 0);
    for (size_t i = 0; i < Bones.size(); ++i)
        if (Transform* b = Bones[i].get()) standUpBoneTransforms[i] = {b->localPosition(), b->localRotation()};
}

void AnimGettingUp::EnableRagdollMode(bool IsRagdoll) {
    if (Animator* a = animator.get()) {
        // Idle is started while the animator's enabled state is still the old one; the next line
        // then disables it for a ragdoll.
        a->Play(kIdle, 0);
        a->SetEnabled(!IsRagdoll);
    }
    // The flag is only raised here: a call with false leaves IsRagdoll as it was.
    if (IsRagdoll && playerController) playerController->IsRagdoll = true;
    for (const Ref<Rigidbody>& rb : Rigibodies) {
        if (!rb) continue;
        // Speed is cleared in both directions, so motion left from the previous mode does not
        // carry over.
        rb->SetVelocity(Vector3::zero());
        rb->SetDetectCollisions(IsRagdoll);
    }
    for (const Ref<Collider>& c : Colliders)
        if (c) c->SetEnabled(IsRagdoll);
    for (const Ref<CharacterJoint>& j : Joints)
        if (j) j->SetEnableCollision(IsRagdoll);
}

void AnimGettingUp::TurnOffRagdoll() {
    for (const Ref<Rigidbody>& rb : Rigibodies) {
        if (!rb) continue;
        rb->SetVelocity(Vector3::zero());
        rb->SetDetectCollisions(false);
    }
    for (const Ref<Collider>& c : Colliders)
        if (c) c->SetEnabled(false);
    for (const Ref<CharacterJoint>& j : Joints)
        if (j) j->SetEnableCollision(false);
}
