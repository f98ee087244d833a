#pragma once

#include "game/world/ItemInGame.h"

// Heals the player `value` percent of its maximum health, in whole points rounded down (a small
// maximum may heal nothing).
class Heart : public ItemInGame {
    RINGFALL_COMPONENT(Heart)
public:
    void Effect() override;
    // The points a heart of `value` percent heals on a body of `maxHP`.
    static int HealAmount(int value, float maxHP);
};
