#pragma once

#include <memory>

#include "platform/core/MonoSingleton.h"

class Material;

// Counts the coins gathered during the running level; they are paid out at its end. Starts at
// 0 with each load of the game scene.
class InGameManager : public MonoSingleton<InGameManager> {
    RINGFALL_COMPONENT(InGameManager)
public:
    int CoinInGame = 0;
    // The flash material every character's body switches to for the frame it is hit.
    std::shared_ptr<Material> mTakeDamage;

    void UpdateCoin(int value);
};
