/*
 * Switches a character's bodies between following the animator and falling as a ragdoll, and
 * blends a fallen one back to its feet. Awake gathers the bodies under RootBone; Start records the
 * standing pose and begins in animated mode. TakeDamage and MyCharacterController's death routine
 * go through EnemyEnableRagdoll, which arms a timer that FixedUpdate counts down before it blends
 * the bones. The blend ends in StartAnimation, which is empty here, so a subclass has to leave
 * ragdoll mode and clear getingUp there. The bone list and the two pose lists share one index per
 * bone.
 */
#include "game/characters/AnimatorController.h"

#include "game/characters/MyCharacterController.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kBossMassFactor = 10.f;
constexpr float kKnockbackReach = 10.f;  // a knock-back finds the body part it hit within this
constexpr float kWakeUpMin = 2.5f, kWakeUpMax = 4.f;

// `t` and everything below it, parents before children.
void CollectBones(Transform* t, std::vector<Ref<Transform>>& out) {
    out.push_back(t);
    for (int i = 0; i < t->childCount(); ++i) CollectBones(t->GetChild(i), out);
}
}  // namespace

Animator* AnimatorController::GetAnimator() const { return animator.get(); }

void AnimatorController::Awake() {
    playerController = GetComponent<MyCharacterController>();
    if (!animator) animator = GetComponent<Animator>();
    Rigibodies.clear();
    if (RootBone)
        for (Rigidbody* rb : RootBone->GetComponentsInChildren<Rigidbody>()) Rigibodies.push_back(rb);
}

// Drops a stand-up that was pending when the object was disabled; the next EnemyEnableRagdoll sets
// its timers afresh.
void AnimatorController::OnEnable() { getingUp = false; }

void AnimatorController::Start() {
    bones.clear();
    if (RootBone) CollectBones(RootBone.get(), bones);
    StandUpBoneTransforms.assign(bones.size(), BoneTransform{});
    ragdollBoneTransforms.assign(bones.size(), BoneTransform{});

    // The target of every stand-up: the first frame of the idle pose, read off the bones.
    Transform* root = transform();
    // Sampling the clip may move the root as well as the bones, so its world pose is saved here
    // and put back once the bones are read. Without an animator or clip, the pose the bones
    // already have becomes the target.
    const Vector3 position = root->position();
    const Quaternion rotation = root->rotation();
    if (Animator* a = animator.get())
        if (auto clip = a->FindClip(standingAnim)) clip->SampleAnimation(gameObject(), 0);
    for (size_t i = 0; i < bones.size(); ++i)
        if (Transform* b = bones[i].get()) StandUpBoneTransforms[i] = {b->localPosition(), b->localRotation()};
    root->SetPositionAndRotation(position, rotation);

    const bool boss = playerController && playerController->characterType == CharacterType::Boss;
    for (const Ref<Rigidbody>& rb : Rigibodies) {
        if (!rb) continue;
        if (auto* joint = rb->GetComponent<CharacterJoint>()) joint->SetEnableProjection(true);
        if (boss) rb->SetMass(rb->mass() * kBossMassFactor);
    }
    TurnAnimationMode(true);
}

// Leaves getingUp and IsRagdoll to the callers. Off also turns the bodies' collision detection
// off, so a caller that wants a ragdoll to hit things must turn it on again, as
// PlayerEnableRagdollFollowWeapon does.
void AnimatorController::TurnAnimationMode(bool IsOn) {
    if (playerController) playerController->SetCharacterController(IsOn);
    if (animator) animator->SetEnabled(IsOn);
    for (const Ref<Rigidbody>& rb : Rigibodies) {
        if (!rb) continue;
        rb->SetVelocity(Vector3::zero());
        rb->SetDetectCollisions(IsOn);
        rb->SetIsKinematic(IsOn);
    }
    if (IsOn && animator) animator->Play(standingAnim);
}

// Also restarts a stand-up already under way: with elapsedResetBonesTime back at 0, FixedUpdate
// captures the pose anew after the new wait.
void AnimatorController::EnemyEnableRagdoll() {
    TimeToWakeUp = Random::Range(kWakeUpMin, kWakeUpMax);
    getingUp = true;
    if (playerController) playerController->SetCharacterController(false);
    if (animator) animator->SetEnabled(false);
    if (playerController) playerController->IsRagdoll = true;
    elapsedResetBonesTime = 0;
    timeToResetBones = 1;
    for (const Ref<Rigidbody>& rb : Rigibodies) {
        if (!rb) continue;
        rb->SetVelocity(Vector3::zero());
        rb->SetDetectCollisions(true);
        rb->SetIsKinematic(false);
    }
}

void AnimatorController::PlayerEnableRagdollFollowWeapon() {
    TurnAnimationMode(false);
    if (playerController) playerController->IsRagdoll = true;
    // No stand-up is scheduled: the body stays limp.
    for (const Ref<Rigidbody>& rb : Rigibodies) {
        if (!rb) continue;
        rb->SetVelocity(Vector3::zero());
        rb->SetDetectCollisions(true);
        rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    }
}

void AnimatorController::TakeDamage(Vector3 force, Vector3 hitPoint, WeaponEffect weaponEffect) {
    if (weaponEffect != WeaponEffect::Knockback) return;
    EnemyEnableRagdoll();
    // The body part nearest to the hit takes the impulse; on equal distances the earlier stays.
    Rigidbody* nearest = nullptr;
    // The comparison is strict, so a body exactly 10 away is not picked; with none closer the
    // character still goes limp but gets no impulse.
    float best = kKnockbackReach;
    for (const Ref<Rigidbody>& rb : Rigibodies) {
        if (!rb) continue;
        const float d = Vector3::Distance(rb->position(), hitPoint);
        if (d < best) {
            best = d;
            nearest = rb.get();
        }
    }
    // Has to follow EnemyEnableRagdoll, which zeroes the velocities and frees the bodies from
    // kinematic mode.
    if (nearest) nearest->AddForceAtPosition(force, hitPoint, ForceMode::Impulse);
}

void AnimatorController::FixedUpdate() {
    // A dead character never stands up.
    if (!getingUp || !playerController || playerController->HP <= 0) return;
    const float dt = Time::deltaTime();
    TimeToWakeUp -= dt;
    if (TimeToWakeUp > 0) return;

    // Zero marks the first step after the wait; the addition further down makes it non-zero, so
    // the capture runs once per knock-down.
    if (elapsedResetBonesTime == 0 && RootBone) {
        // Stand where the body lies, facing along it; the body itself keeps its world pose.
        Transform* hips = RootBone.get();
        const Vector3 hipsPosition = hips->position();
        const Quaternion hipsRotation = hips->rotation();
        const Vector3 hipsRight = hipsRotation * Vector3::right();
        isFacingUp = (hipsRotation * Vector3::up()).y > 0;
        Transform* root = transform();
        root->SetPosition(hipsPosition);
        root->LookAt(hipsRight * (isFacingUp ? 100.f : -100.f));
        // Only the yaw is kept, so the character stands upright however the body lay.
        root->SetEulerAngles({0, root->eulerAngles().y, 0});
        hips->SetPositionAndRotation(hipsPosition, hipsRotation);
        // Read after the root has moved, because local poses depend on the parent; earlier values
        // would make the body jump as the blend starts.
        for (size_t i = 0; i < bones.size(); ++i)
            if (Transform* b = bones[i].get()) ragdollBoneTransforms[i] = {b->localPosition(), b->localRotation()};
        for (const Ref<Rigidbody>& rb : Rigibodies)
            if (rb) rb->SetIsKinematic(true);
    }

    // Time counts double: with dt 0.02 each step adds 0.04, so t passes 1 after about 25 steps,
    // half a second. A timeToResetBones of 0 gives t = 2 and skips the blend.
    elapsedResetBonesTime += 2 * dt;
    const float t = timeToResetBones > 0 ? elapsedResetBonesTime / timeToResetBones : 2.f;
    if (t > 1) {
        StartAnimation();
        return;
    }
    for (size_t i = 0; i < bones.size() && i < StandUpBoneTransforms.size(); ++i) {
        Transform* b = bones[i].get();
        if (!b) continue;
        const BoneTransform& from = ragdollBoneTransforms[i];
        const BoneTransform& to = StandUpBoneTransforms[i];
        b->SetLocalPosition(from.Position + (to.Position - from.Position) * t);
        b->SetLocalRotation(Quaternion::Lerp(from.Rotation, to.Rotation, t));
    }
}
