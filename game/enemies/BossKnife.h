#pragma once

#include "game/enemies/EnemyDamage.h"

// A knife of a boss's ring: an EnemyDamage that passes through the boss that made it and through
// its fellow knives. A knife thrown from the far side of the ring crosses its boss's body on its
// way to the player; an ordinary flying volume would end its flight there.
class BossKnife : public EnemyDamage {
    RINGFALL_COMPONENT(BossKnife)
public:
    Ref<Transform> owner;  // the boss it passes through; its ring sets it when it makes the knife

    void OnTriggerEnter(Collider* other) override;
};
