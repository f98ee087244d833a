/*
 * Pays out a coin's value as floating text and into the level's tally; either still happens when
 * the other's manager is absent.
 */
#include "game/world/Coin.h"

#include "game/flow/InGameManager.h"
#include "game/shared/PoolTags.h"
#include "game/world/ObjectPool.h"

void Coin::Effect() {
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->SpawnDamageTxtFromPool(transform()->position(), Quaternion::identity(), value, PoolTag::CashText);
    if (InGameManager* inGame = InGameManager::Instance()) inGame->UpdateCoin(value);
}
