/*
 * Plays an enemy's attack and carries the enemy through going limp and getting up. Awake gathers
 * the hit volumes that EnemyAttack arms and this class disarms. Attack restarts the movement's
 * pause, then fires the trigger; StartAnimation leaves the last step to a coroutine.
 */
#include "game/enemies/EnemyAnimator.h"

#include "game/enemies/BodyPart.h"
#include "game/enemies/CharacterMovement.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyDamage.h"
#include "game/player/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr const char* kAttackTrigger = "Attack";
constexpr const char* kRun = "Run";
constexpr const char* kIsAttacking = "IsAttacking";
}  // namespace

void EnemyAnimator::Awake() {
    AnimatorController::Awake();
    enemy = GetComponent<Enemy>();
    AttackBoxOb.clear();
    for (EnemyDamage* hit : GetComponentsInChildren<EnemyDamage>(true)) AttackBoxOb.push_back(hit);
    const bool boss = enemy && enemy->characterType == CharacterType::Boss;
    for (const Ref<Rigidbody>& rb : Rigibodies) {
        if (!rb) continue;
        if (!rb->GetComponent<BodyPart>()) rb->gameObject()->AddComponent<BodyPart>()->enemy = enemy;
        // Multiplies the limb's present mass, so it must run once per body: 2 becomes 10, and a
        // second pass would make it 50.
        if (boss) rb->SetMass(rb->mass() * kBossLimbMassFactor);
    }
}

void EnemyAnimator::Attack() {
    if (!enemy) return;
    // No blow at a player lying on the ground; the pause after the attempt still runs.
    if (enemy->Target && enemy->Target->IsRagdoll) return;
    if (enemy->characterMovement) enemy->characterMovement->SetAttackTime();
    PlayAnimAttack();
}

void EnemyAnimator::PlayAnimAttack() {
    if (!animator) return;
    animator->SetTrigger(kAttackTrigger);
    animator->SetFloat(kRun, 0);
}

void EnemyAnimator::EnemyEnableRagdoll() {
    AnimatorController::EnemyEnableRagdoll();
    // A swing cut short never reaches its end event: nothing may stay armed on a limp body.
    DisarmAttackBoxes();
    // Virtual, so a subclass can end its own kind of attack here; the call above also covers an
    // enemy without this component.
    if (enemy && enemy->enemyAttack) enemy->enemyAttack->EndAttackBox();
    // A trigger stays set until a transition uses it, so a pending one could start a swing once
    // the body is animated again.
    if (animator) animator->ResetTrigger(kAttackTrigger);
}

void EnemyAnimator::DisarmAttackBoxes() {
    for (const Ref<EnemyDamage>& hit : AttackBoxOb)
        if (hit && hit->coll) hit->coll->SetEnabled(false);
}

void EnemyAnimator::StartAnimation() {
    getingUp = false;
    TurnAnimationMode(true);
    StartCoroutine(IEStartAnimator());
}

Routine EnemyAnimator::IEStartAnimator() {
    if (animator) animator->SetBool(kIsAttacking, false);
    // The ragdoll flag is cleared only after both waits, about a second after animation mode is
    // back.
    co_await WaitForSeconds(1);
    co_await WaitForEndOfFrame();
    if (playerController) playerController->IsRagdoll = false;
}
