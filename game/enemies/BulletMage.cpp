#include "game/enemies/BulletMage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void BulletMage::OnEnable() { IsExplore = false; }

void BulletMage::FixedUpdate() {
    if (!target) return;
    const Vector3 dir = (target->position() - transform()->position()).normalized();
    // Level drift, in the orb's own axes (world axes for an unrotated orb).
    transform()->Translate(Vector3{dir.x, 0, dir.z} * Time::deltaTime() * speed);
    if (!IsExplore && Vector3::Distance(transform()->position(), target->position()) < kArriveDistance) {
        IsExplore = true;
        StartCoroutine(IEExplore());
    }
}
