/*
 * Filters contacts before the base acts on them; owner must be a root transform, since the touched
 * collider's root is compared with it.
 */
#include "game/enemies/BossKnife.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void BossKnife::OnTriggerEnter(Collider* other) {
    if (!other) return;
    if (owner && other->transform()->root() == owner.get()) return;
    if (other->GetComponent<BossKnife>()) return;
    EnemyDamage::OnTriggerEnter(other);
}
