/*
 * Remembers its parent before detaching, then copies the parent's position alone at each physics
 * step.
 */
#include "game/enemies/KnifeControl.h"

#include "platform/core/GameObject.h"

void KnifeControl::Start() {
    parrent = transform()->parent();
    transform()->SetParent(nullptr, true);
}

void KnifeControl::FixedUpdate() {
    if (parrent) transform()->SetPosition(parrent->position() + Vector3::up());
}
