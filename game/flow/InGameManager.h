#pragma once

#include "platform/core/MonoSingleton.h"

// Counts the coins gathered during the running level; they are paid out at its end. Starts at
// 0 with each load of the game scene.
class InGameManager : public MonoSingleton<InGameManager> {
    RINGFALL_COMPONENT(InGameManager)
public:
    int CoinInGame = 0;

    void UpdateCoin(int value);
};
