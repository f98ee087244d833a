#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/tween/TweenHandle.h"

class CharacterController;
class EnemyAnimator;
class Transform;

// An enemy's brain and legs, every physics step: its own gravity, the choice of a target, the
// attack timer, walking or standing, starting an attack within reach, and turning toward the
// target. It also carries the slow and stun that weapon hits put on the enemy. Ordinary enemies
// always chase the player; arena rivals (IsSpecialCharacter) choose among all fighters and keep
// fighting behind the end screen.
//
// An enemy attacks at most once per AttackTime (4 s) and stands still until that time has run
// out; a stunned enemy neither falls, nor counts down, nor moves; a dead one does nothing.
class CharacterMovement : public Behaviour {
    RINGFALL_COMPONENT(CharacterMovement)
public:
    float speedMax = 2;               // normal walking speed, units per second (per kind)
    float RangeAttack = 3;            // at or within this distance the enemy attacks
    bool IsSpecialCharacter = false;  // an arena rival
    float TimeGetNewTarget = 3;       // declared; nothing uses it
    float turnsmoothVelocity = 0;     // declared; nothing uses it

    static constexpr float kAttackPause = 4.f;  // seconds between two attacks
    static constexpr float kEffectTime = 3.f;   // seconds a weapon's slow or stun lasts

    // The player for an ordinary enemy (every call); for a rival, the victim it keeps until that
    // one is gone.
    void GetTarget();
    // Turns to the target, stands, and plays the attack (when the enemy lives).
    void Attack();
    void SetAttackTime() { AttackTime = kAttackPause; }
    void SetSpeed(float value) { speed = value; }
    void Slow();
    void Stun();
    Routine IESlow(float timeExits);
    Routine IEStun(float timeExits);

    // Read-outs of the private state, for the HUD trace and tests.
    Transform* CurrentTarget() const;
    float CurrentSpeed() const { return speed; }
    float AttackTimeLeft() const { return AttackTime; }
    bool IsSlowed() const { return IsSlow; }
    bool IsStunned() const { return IsStun; }
    bool IsAttackingNow() const { return IsAttacking; }
    bool CanMoveNow() const { return CanMove; }
    // The attack pause as an animation event or a subclass sets it (also used by tests).
    void SetAttackTimeLeft(float seconds) { AttackTime = seconds; }

    bool ReceiveMessage(const std::string& method) override;
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void CheckGround();
    void Moving();
    void StopMoving();
    void LookTarget();
    void SetAnimationSpeed(float spd);

    float speed = 2;
    Ref<Transform> Target;
    Ref<EnemyAnimator> enemyAnimator;
    float AttackTime = kAttackPause;
    bool CanMove = true;
    bool IsSlow = false;
    bool IsStun = false;
    bool IsAttacking = false;
    Ref<CharacterController> characterController;
    float verticalVel = 0;
    // The turn under way; a new turn replaces it (it starts from where the old one had got to).
    TweenHandle turn;
};
