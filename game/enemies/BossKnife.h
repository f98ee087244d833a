#pragma once

#include "game/enemies/EnemyDamage.h"

// A knife of a boss's ring: an EnemyDamage that passes through the boss that made it and through
// its fellow knives. A knife thrown from the far side of the ring crosses its boss's body on its
// way to the player; an ordinary flying volume would end its flight there.
class BossKnife : public EnemyDamage {
    RINGFALL_COMPONENT(BossKnife)
public:
    void Awake() override;
    void OnTriggerEnter(Collider* other) override;

private:
    Ref<Transform> owner;  // the root it was made under (the boss)
};
