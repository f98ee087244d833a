#pragma once

#include <string>
#include <vector>

#include "game/shared/BoneTransform.h"
#include "game/shared/WeaponEffect.h"
#include "platform/core/Behaviour.h"

class Animator;
class MyCharacterController;
class Rigidbody;
class Transform;

// Animation and ragdoll driver of every character: bones follow the animation while it plays
// (kinematic bodies); a knock-back or death makes them a limp ragdoll; a knocked-down character
// stands up by itself after a random wait, blending every bone within half a second into the
// first frame of "PoseIdle" where its body lies.
class AnimatorController : public Behaviour {
    RINGFALL_COMPONENT(AnimatorController)
public:
    Ref<Animator> animator;
    std::vector<BoneTransform> StandUpBoneTransforms;
    std::vector<BoneTransform> ragdollBoneTransforms;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> RootBone;
    float elapsedResetBonesTime = 0;
    float timeToResetBones = 0;
    bool getingUp = false;
    float TimeToWakeUp = 0.5f;
    bool isFacingUp = false;
    static inline const std::string standingAnim = "PoseIdle";
    std::vector<Ref<Rigidbody>> Rigibodies;
    Ref<MyCharacterController> playerController;

    Animator* GetAnimator() const;
    bool GetingUp() const { return getingUp; }

    virtual void Attack() {}
    virtual void EnemyEnableRagdoll();
    virtual void StartAnimation() {}
    void PlayerEnableRagdollFollowWeapon();
    void TakeDamage(Vector3 force, Vector3 hitPoint, WeaponEffect weaponEffect);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;

protected:
    void TurnAnimationMode(bool IsOn);
};
