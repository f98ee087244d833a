#include "game/enemies/BossKnife.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void BossKnife::Awake() {
    EnemyDamage::Awake();
    // Made on its ring, under the boss; a knife made loose has no owner to pass through.
    Transform* root = transform()->root();
    if (root != transform()) owner = root;
}

void BossKnife::OnTriggerEnter(Collider* other) {
    if (!other) return;
    if (owner && other->transform()->root() == owner.get()) return;
    if (other->GetComponent<BossKnife>()) return;
    EnemyDamage::OnTriggerEnter(other);
}
