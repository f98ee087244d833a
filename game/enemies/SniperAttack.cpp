/*
 * Spawns a shot, arms it and lets a tween carry it; the tween's completion destroys it, whether
 * the course was flown or EnemyDamage completed the tween on a contact.
 */
#include "game/enemies/SniperAttack.h"

#include "game/enemies/EnemyDamage.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void SniperAttack::StartAttackBox() {
    if (!Bullet || !ShotPos) return;
    GameObject* shot = Instantiate(Bullet->gameObject(), ShotPos->position(), Bullet->rotation());
    if (!shot) return;
    Arm(shot->GetComponent<EnemyDamage>());
    const Vector3 from = transform()->position();
    const Vector3 dir = target ? (target->position() - from).normalized() : transform()->forward();
    // With dir (0.6, 0, 0.8) the end lies 60 along x and 80 along z.
    const Vector3 end{from.x + kRange * dir.x, from.y, from.z + kRange * dir.z};
    // A shot that has flown its course (or was stopped by what it touched) is gone.
    Ref<GameObject> flying = shot;
    Tween::Move(shot->transform(), end, kFlightTime).OnComplete([flying] {
        if (flying) Destroy(flying.get());
    });
}

void SniperAttack::OnDisable() { Tween::Kill(transform()); }
