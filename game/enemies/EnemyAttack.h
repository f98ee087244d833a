#pragma once

#include <string>

#include "game/shared/WeaponEffect.h"
#include "platform/core/Behaviour.h"

class EnemyAnimator;
class Transform;

// What an enemy's blow does. The attack clip calls StartAttackBox (by name, from an event at
// the moment the blow lands) and EndAttackBox (when it is over). The base arms the enemy's
// melee volumes for that span; subclasses launch projectiles instead (mage orbs, sniper shots,
// and the bosses' patterns). The enemy hands over its damage, push and the player's root bone
// at its first frame.
class EnemyAttack : public Behaviour {
    RINGFALL_COMPONENT(EnemyAttack)
public:
    float damage = 0;                                // per hit; the enemy's level-based damage
    float xForce = 1;                                // push factor (the hit's push is 50 times this)
    Ref<Transform> target;                           // the player's root bone
    WeaponEffect weaponEffect = WeaponEffect::None;  // delivered with every hit

    virtual void StartAttackBox();
    virtual void EndAttackBox();
    // Called once when the enemy dies, before its body is removed: whatever the attack keeps
    // apart from the enemy's own body (a boss's knife ring, a casting circle) is put away here.
    // The base disarms the melee volumes.
    virtual void OnOwnerDied();
    void SetDamage(float dmg, float force, Transform* tg);

    // Animation events: "StartAttackBox", "EndAttackBox" (subclasses add their own names).
    bool ReceiveMessage(const std::string& method) override;
    void Awake() override;

protected:
    // Copies damage, push, target and effect into a projectile's or volume's hit.
    void Arm(class EnemyDamage* hit) const;

    Ref<EnemyAnimator> enemyAnimator;
};
