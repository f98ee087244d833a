#pragma once

#include "game/enemies/EnemyAnimator.h"

// A rival's animation: the enemy's ragdoll cycle and run blend, but never an attack; its chain
// does all the damage.
class EnemySpecialAnimator : public EnemyAnimator {
    RINGFALL_COMPONENT(EnemySpecialAnimator)
public:
    EnemySpecialAnimator() { TimeToWakeUp = 0.5f; }

    void Attack() override {}
};
