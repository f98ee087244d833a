#pragma once

#include <vector>

#include "game/characters/AnimatorController.h"

class Enemy;
class EnemyDamage;

// The animation side of an enemy: it plays the attack (trigger "Attack"), whose clip calls the
// attack component's StartAttackBox at the blow and EndAttackBox after it; it marks every limb
// of the ragdoll with its owner (heavier limbs for a boss); and when a knocked-down enemy has
// blended back onto its feet it resumes animation. Going limp disarms every hit volume and
// ends the attack, so a swing cut short by a knock-back cannot hurt anyone afterwards.
class EnemyAnimator : public AnimatorController {
    RINGFALL_COMPONENT(EnemyAnimator)
public:
    EnemyAnimator() { TimeToWakeUp = 0.5f; }

    Ref<Enemy> enemy;
    // Every hit volume under the enemy (its melee volumes), found at creation.
    std::vector<Ref<EnemyDamage>> AttackBoxOb;

    static constexpr float kBossLimbMassFactor = 5.f;

    // Nothing while the player lies as a ragdoll; otherwise restarts the attack pause and plays
    // the attack.
    void Attack() override;
    void EnemyEnableRagdoll() override;
    void StartAnimation() override;
    // Fires the trigger "Attack" and stops the run blend.
    virtual void PlayAnimAttack();
    // Switches off every hit volume of AttackBoxOb.
    void DisarmAttackBoxes();

    void Awake() override;

protected:
    Routine IEStartAnimator();
};
