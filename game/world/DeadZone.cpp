/*
 * Finds the enemy behind whatever collider enters and takes its health away in one blow, ignoring
 * colliders without a BodyPart.
 */
#include "game/world/DeadZone.h"

#include "game/enemies/BodyPart.h"
#include "game/enemies/Enemy.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kKill = -99999.f;
}

void DeadZone::OnTriggerEnter(Collider* other) {
    if (!other) return;
    BodyPart* part = other->gameObject()->GetComponent<BodyPart>();
    // The collider may sit on another object than its BodyPart, so the attached rigidbody's object
    // is tried next.
    if (!part)
        if (Rigidbody* body = other->attachedRigidbody()) part = body->gameObject()->GetComponent<BodyPart>();
    Enemy* enemy = part ? part->enemy.get() : nullptr;
    // Every limb of a falling body enters; the first one finishes it.
    if (!enemy || !enemy->isAlive) return;
    enemy->UpdateHP(kKill);
}
