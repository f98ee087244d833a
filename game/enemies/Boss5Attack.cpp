/*
 * Switches the boss's hit volumes on and off as its clips ask; the landing arrives by name through
 * ReceiveMessage, and other names go on to the base.
 */
#include "game/enemies/Boss5Attack.h"

#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyDamage.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

namespace {
constexpr size_t kWeaponVolume = 1;  // the plain blow's volume among the boss's hit volumes
}  // namespace

bool Boss5Attack::ReceiveMessage(const std::string& method) {
    if (method == "AttackJump") {
        AttackJump();
        return true;
    }
    return EnemyAttack::ReceiveMessage(method);
}

void Boss5Attack::StartAttackBox() {
    // Index 1 needs at least two volumes; with fewer, the plain blow arms nothing.
    if (!enemyAnimator || enemyAnimator->AttackBoxOb.size() <= kWeaponVolume) return;
    EnemyDamage* hit = enemyAnimator->AttackBoxOb[kWeaponVolume].get();
    if (!hit) return;
    if (hit->coll) hit->coll->SetEnabled(true);
    Arm(hit);
}

void Boss5Attack::AttackJump() {
    if (fx) fx->Play();
    if (!enemyAnimator) return;
    // Empty slots are skipped, so one missing volume does not keep the others from arming.
    for (const Ref<EnemyDamage>& hit : enemyAnimator->AttackBoxOb) {
        if (!hit) continue;
        if (hit->coll) hit->coll->SetEnabled(true);
        Arm(hit.get());
    }
}

void Boss5Attack::EndAttackBox() {
    if (enemyAnimator) enemyAnimator->DisarmAttackBoxes();
}
