#pragma once

#include "game/enemies/EnemyAttack.h"
#include "platform/math/Vector3.h"

// The cannon. Each blow rolls one of three: a single big shell aimed at the player; a fan of
// three at the player and two units to either side of it; or a single shell and the attack
// played once more at once (so another roll follows at its blow). Shells fly straight through
// where they were aimed and 10 units beyond in 3 s, at any height, and are gone at the end of
// their flight.
class Boss4Attack : public EnemyAttack {
    RINGFALL_COMPONENT(Boss4Attack)
public:
    Ref<Transform> Bullet;   // shell template carrying an EnemyDamage
    Ref<Transform> ShotPos;  // the muzzle

    static constexpr float kBigShell = 2.f;  // scale of the single aimed shell
    static constexpr float kSpread = 2.f;    // units beside the player the fan's outer shells aim
    static constexpr float kOvershoot = 10.f;
    static constexpr float kFlightTime = 3.f;

    void StartAttackBox() override;
    void EndAttackBox() override {}
    void OnDisable() override;

private:
    void AttackType();
    void AttackType2();
    Transform* SpawnBullet();
    // Sends `shell` from the muzzle through `aim` to 10 units past the player along that line.
    void Fly(Transform* shell, const Vector3& aim);
};
