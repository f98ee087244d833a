/*
 * Spawns a projectile at the muzzle and hands it to Arm; without template or muzzle nothing is
 * cast.
 */
#include "game/enemies/MageAttack.h"

#include "game/enemies/EnemyDamage.h"
#include "platform/core/GameObject.h"

void MageAttack::StartAttackBox() {
    if (!Bullet || !ShotPos) return;
    GameObject* orb = Instantiate(Bullet->gameObject(), ShotPos->position(), Bullet->rotation());
    if (!orb) return;
    Arm(orb->GetComponent<EnemyDamage>());
}
