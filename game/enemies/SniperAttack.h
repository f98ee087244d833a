#pragma once

#include "game/enemies/EnemyAttack.h"

// Fires a straight shot at the blow: a copy of Bullet from the muzzle that flies level, at the
// sniper's own height, toward where the player stood, 100 units in 15 s. A shot that touches
// anything jumps to the end of its flight; at the end of its flight it is removed.
class SniperAttack : public EnemyAttack {
    RINGFALL_COMPONENT(SniperAttack)
public:
    Ref<Transform> Bullet;
    Ref<Transform> ShotPos;

    static constexpr float kRange = 100.f;
    static constexpr float kFlightTime = 15.f;

    void StartAttackBox() override;
    void EndAttackBox() override {}
    void OnDisable() override;
};
