/*
 * Shifts the owner of a touching collider by a fixed step, provided that the collider's own object
 * carries a PlayerController; a null collider or another object is ignored.
 */
#include "game/world/Push.h"

#include "game/player/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace {
constexpr float kShift = 0.1f;  // units per physics step, whatever the step's length
}  // namespace

void Push::OnTriggerStay(Collider* other) {
    if (!other || !other->gameObject()->GetComponent<PlayerController>()) return;
    Transform* player = other->gameObject()->transform();
    const Vector3 right = player->right().normalized();
    player->Translate(-kShift * right, Space::Self);
}
