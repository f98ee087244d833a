/*
 * Sets the mission's goal flag when a collider whose own object has a PlayerController enters,
 * then runs the mission check, which thus sees the flag set.
 */
#include "game/world/Goal.h"

#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void Goal::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->GetComponent<PlayerController>()) return;
    GameManager* gm = GameManager::Instance();
    GameController* mission = gm ? gm->gameController.get() : nullptr;
    if (!mission) return;
    mission->IsGoal = true;
    mission->CheckMission();
}
