#pragma once

#include "game/characters/MyCharacterController.h"

class EnemyAttack;
class PlayerController;

// Every opponent: melee and ranged minions, bosses and (through a subclass) the rivals of the
// arena. On top of the shared character it brings health and damage scaled by the level, the
// link to the player it fights, its attack component, its own slow, stun and bleed, settling
// onto the ground and falling out of the world, and leaving the level's enemy list the moment
// it dies. Walking and deciding to attack belong to CharacterMovement; the blow itself to
// EnemyAnimator and the attack component.
class Enemy : public MyCharacterController {
    RINGFALL_COMPONENT(Enemy)
public:
    Enemy();

    Ref<PlayerController> Target;  // the player; found at creation
    float XForce = 1;              // push strength handed to the attack component
    Ref<EnemyAttack> enemyAttack;  // on the same object; may be absent (the enemy only chases)
    // A ranged enemy: faces the player every frame and counts toward the level's ranger cap.
    bool IsRanger = false;

    // Declared flags that no behaviour reads; stun and attack state live in CharacterMovement.
    bool InSighRange = false;
    bool InAttackRange = false;
    bool CanAttack = false;
    bool IsNearPartrolPoint = false;
    bool IsAttacking = false;

    // The shared damage gate (which may still ignore the hit). The hurt sound, played for every
    // call, ignored hits included, belongs here once the game has its sound manager.
    void TakeDamage(float damage, Vector3 force, Vector3 point, WeaponEffect weaponEffect1,
                    WeaponEffect weaponEffect2) override;
    // The shared death, then the enemy leaves the level's lists at once. Runs once: a second
    // call on a dead enemy does nothing.
    void Die() override;
    void Slow() override;              // half speed for 3 s
    void Stun() override;              // frozen for 3 s
    void Bleed(bool IsBurn) override;  // 10 % of maxHP over 5 s (or 3 points over 3 s)

    // A ranged enemy turns at once to look at the player (all three axes); others do nothing.
    void LookAtTarget();
    // Straight-line distance to the player (infinity when there is none).
    float DistanceFromTarget() const;
    void SetAttackRange(float /*range*/) {}

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    // Health and attack from the level number; a boss also shows its bar on the HUD.
    void UpdateHPAndATK();
    // Eases a standing enemy onto the ground under it; kills a ragdoll with nothing below it.
    void CheckFalling();
    Routine IEBleed(bool IsBurn);

private:
    void Stop() {}
    void Move(Vector3 /*direction*/) {}

    bool IsStun = false;
};
