#include "game/world/Heart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"

int Heart::HealAmount(int value, float maxHP) {
    // Whole points of the maximum, then whole percent of them, in 64 bits so that no scene value
    // overflows; a maximum that is not a number heals nothing.
    if (std::isnan(maxHP)) return 0;
    constexpr int64_t kMost = std::numeric_limits<int>::max();
    const auto points = static_cast<int64_t>(std::clamp<double>(maxHP, -kMost, kMost));
    return static_cast<int>(std::clamp<int64_t>(value * points / 100, -kMost, kMost));
}

void Heart::Effect() {
    GameManager* gm = GameManager::Instance();
    PlayerController* player = gm ? gm->currentPlayer.get() : nullptr;
    if (!player) return;
    player->UpdateHP(static_cast<float>(HealAmount(value, player->maxHP)));
}
