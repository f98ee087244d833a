/*
 * Each attack uses up the stored draw and leaves a new one for the next, starting from Start's 0.
 */
#include "game/enemies/Boss5Animator.h"

#include "platform/animation/Animator.h"
#include "platform/core/Random.h"

void Boss5Animator::Start() {
    EnemyAnimator::Start();
    skillIndex = 0;
}

void Boss5Animator::PlayAnimAttack() {
    if (animator) animator->SetTrigger(skillIndex != 0 ? "Attack2" : "Attack");
    skillIndex = Random::Range(0, 2);
}
