/*
 * Adds to the level's coin count through AddClamped, not plain addition.
 */
#include "game/flow/InGameManager.h"

#include "game/progress/ClampedInt.h"

void InGameManager::UpdateCoin(int value) { CoinInGame = AddClamped(CoinInGame, value); }
