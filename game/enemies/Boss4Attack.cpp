#include "game/enemies/Boss4Attack.h"

#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"

void Boss4Attack::StartAttackBox() {
    switch (Random::Range(0, 3)) {
        case 0:
            AttackType();
            break;
        case 1:
            AttackType2();
            break;
        default:
            // The attack plays once more; its blow rolls again.
            if (enemyAnimator) enemyAnimator->PlayAnimAttack();
            AttackType();
            break;
    }
}

void Boss4Attack::OnDisable() { Tween::Kill(transform()); }

Transform* Boss4Attack::SpawnBullet() {
    if (!Bullet || !ShotPos) return nullptr;
    GameObject* shell = Instantiate(Bullet->gameObject(), ShotPos->position(), Bullet->rotation());
    if (!shell) return nullptr;
    shell->transform()->SetLocalScale(Vector3::one() * kBigShell);
    Arm(shell->GetComponent<EnemyDamage>());
    return shell->transform();
}

void Boss4Attack::Fly(Transform* shell, const Vector3& aim) {
    if (!shell || !ShotPos) return;
    const Vector3 toward = target ? target->position() : aim;
    const Vector3 dir = (aim - ShotPos->position()).normalized();
    Ref<GameObject> flying = shell->gameObject();
    // At the end of its flight (or when whatever it touched cut the flight short) it is gone.
    Tween::Move(shell, toward + dir * kOvershoot, kFlightTime).OnComplete([flying] {
        if (flying) Destroy(flying.get());
    });
}

void Boss4Attack::AttackType() {
    Transform* shell = SpawnBullet();
    if (!shell) return;
    Fly(shell, target ? target->position() : ShotPos->position() + transform()->forward());
}

void Boss4Attack::AttackType2() {
    if (!Bullet || !ShotPos) return;
    const Vector3 at = target ? target->position() : ShotPos->position() + transform()->forward();
    // Sideways to the player's own body: its hips bone is turned (its right points to the feet).
    const Vector3 side = target ? target->root()->right() : transform()->right();
    const Vector3 aims[] = {at, at + side * kSpread, at - side * kSpread};
    for (const Vector3& aim : aims) {
        GameObject* shell = Instantiate(Bullet->gameObject(), ShotPos->position(), Bullet->rotation());
        if (!shell) continue;
        Arm(shell->GetComponent<EnemyDamage>());
        Fly(shell->transform(), aim);
    }
}
