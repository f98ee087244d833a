/*
 * Turns the attack clip's named events into a span in which the enemy's melee volumes can hit. The
 * hit values are kept here and copied into the volumes by StartAttackBox, so a later SetDamage
 * counts from the next swing. The volumes themselves are listed by EnemyAnimator, without which
 * nothing is armed.
 */
#include "game/enemies/EnemyAttack.h"

#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyDamage.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace {
constexpr const char* kIsAttacking = "IsAttacking";
}  // namespace

void EnemyAttack::Awake() { enemyAnimator = GetComponent<EnemyAnimator>(); }

bool EnemyAttack::ReceiveMessage(const std::string& method) {
    if (method == "StartAttackBox") {
        StartAttackBox();
        return true;
    }
    if (method == "EndAttackBox") {
        EndAttackBox();
        return true;
    }
    return false;
}

void EnemyAttack::SetDamage(float dmg, float force, Transform* tg) {
    damage = dmg;
    xForce = force;
    target = tg;
}

void EnemyAttack::Arm(EnemyDamage* hit) const {
    if (hit) hit->SetDamage(damage, xForce, target.get(), weaponEffect);
}

void EnemyAttack::StartAttackBox() {
    if (!enemyAnimator) return;
    if (Animator* a = enemyAnimator->GetAnimator()) a->SetBool(kIsAttacking, false);
    for (const Ref<EnemyDamage>& hit : enemyAnimator->AttackBoxOb) {
        if (!hit) continue;
        if (hit->coll) hit->coll->SetEnabled(true);
        Arm(hit.get());
    }
}

void EnemyAttack::EndAttackBox() {
    if (!enemyAnimator) return;
    enemyAnimator->DisarmAttackBoxes();
}

// Goes through the virtual EndAttackBox, so a subclass that overrides it has its own ending run at
// death too.
void EnemyAttack::OnOwnerDied() { EndAttackBox(); }
