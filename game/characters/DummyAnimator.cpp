/*
 * Ends the stand-up: clearing getingUp stops FixedUpdate from calling StartAnimation again on
 * every step.
 */
#include "game/characters/DummyAnimator.h"

#include "game/characters/MyCharacterController.h"

void DummyAnimator::StartAnimation() {
    TurnAnimationMode(true);
    if (playerController) playerController->IsRagdoll = false;
    getingUp = false;
    if (playerController) playerController->ResetBody();
}
