#pragma once

#include "game/enemies/EnemyAttack.h"

// Casts a homing orb at the blow: a copy of Bullet (a BulletMage, or any EnemyDamage) at the
// muzzle, armed with the enemy's damage, which then chases the player by itself.
class MageAttack : public EnemyAttack {
    RINGFALL_COMPONENT(MageAttack)
public:
    Ref<Transform> Bullet;   // projectile template carrying an EnemyDamage
    Ref<Transform> ShotPos;  // the muzzle

    void StartAttackBox() override;
    void EndAttackBox() override {}
};
