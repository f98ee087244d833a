#pragma once

#include "game/world/ItemInGame.h"

// Adds `value` coins to the level's tally, with a gold number where it lay.
class Coin : public ItemInGame {
    RINGFALL_COMPONENT(Coin)
public:
    void Effect() override;
};
