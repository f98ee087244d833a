#include "game/world/Heart.h"

#include <cstdint>

#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"

int Heart::HealAmount(int value, float maxHP) {
    // Whole points of the maximum, then whole percent of them; wide enough that no scene value
    // overflows.
    const int64_t points = static_cast<int64_t>(maxHP);
    return static_cast<int>(static_cast<int64_t>(value) * points / 100);
}

void Heart::Effect() {
    GameManager* gm = GameManager::Instance();
    PlayerController* player = gm ? gm->currentPlayer.get() : nullptr;
    if (!player) return;
    player->UpdateHP(static_cast<float>(HealAmount(value, player->maxHP)));
}
