#pragma once

#include "game/enemies/EnemyAnimator.h"

// A boss with two attacks: the first of every fight is the plain blow ("Attack"), every later
// one the blow or the leap ("Attack2") at even odds.
class Boss5Animator : public EnemyAnimator {
    RINGFALL_COMPONENT(Boss5Animator)
public:
    // Fires "Attack2" when the last draw chose the leap, otherwise "Attack", then draws the next
    // one. Unlike the other enemies it leaves the run blend alone.
    void PlayAnimAttack() override;
    // Which attack plays next: 0 the blow, 1 the leap.
    int NextSkill() const { return skillIndex; }

    void Start() override;

private:
    int skillIndex = 0;
};
