/*
 * Draws one of five looks at each enabling, and on pickup updates the mission's diamond count
 * before running the mission check, so the check follows the new count.
 */
#include "game/world/Key.h"

#include <algorithm>

#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

void Key::OnEnable() {
    const auto& children = gameObject()->children();
    // Children past the fifth keep their state, and with fewer than five the loop stays within the
    // list.
    const int looks = std::min(kLooks, static_cast<int>(children.size()));
    if (looks == 0) return;
    const int k = Random::Range(0, kLooks);
    // Only the drawn look shows, also when the diamond is switched on again.
    for (int i = 0; i < looks; ++i) children[static_cast<size_t>(i)]->SetActive(i == k);
}

void Key::Effect() {
    GameManager* gm = GameManager::Instance();
    GameController* mission = gm ? gm->gameController.get() : nullptr;
    if (!mission) return;
    mission->UpdateDiamonPicked();
    mission->CheckMission();
}
