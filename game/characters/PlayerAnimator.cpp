/*
 * Marks the player as getting up and ends that state again: StartAnimation clears the ragdoll flag
 * before it has the body reset.
 */
#include "game/characters/PlayerAnimator.h"

#include "game/player/ChainControll.h"
#include "game/player/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

void PlayerAnimator::Start() {
    controller = GetComponent<PlayerController>();
    AnimatorController::Start();
}

void PlayerAnimator::Win() {
    if (controller && controller->chainControll) controller->chainControll->ShowWeapon(false);
    // The integer upper bound is exclusive, so three names draw 0 to 2; an empty list plays
    // nothing.
    if (animator && !animWin.empty())
        animator->Play(animWin[static_cast<size_t>(Random::Range(0, static_cast<int>(animWin.size())))]);
}

void PlayerAnimator::GettingUp() {
    TimeToWakeUp = 0;
    getingUp = true;
}

void PlayerAnimator::StartAnimation() {
    TurnAnimationMode(true);
    if (playerController) playerController->IsRagdoll = false;
    getingUp = false;
    if (playerController) playerController->ResetBody();
}
