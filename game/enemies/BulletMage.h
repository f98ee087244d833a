#pragma once

#include "game/enemies/EnemyDamage.h"

// A mage's orb: every physics step it drifts toward its target at `speed`, level (it never
// changes height). Once within 1 unit without having touched the player it lights its fuse:
// 2 s later it shows its explosion and re-arms with twice its radius, and goes 0.5 s after.
class BulletMage : public EnemyDamage {
    RINGFALL_COMPONENT(BulletMage)
public:
    float speed = 4;  // units per second

    static constexpr float kArriveDistance = 1.f;

    bool Exploding() const { return IsExplore; }

    void OnEnable() override;
    void FixedUpdate() override;

private:
    bool IsExplore = false;
};
