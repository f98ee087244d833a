/*
 * Runs the barrage as a coroutine started at the blow, so shells keep leaving on their own clock
 * while the clip goes on. EndAttackBox hides only the casting circle; the barrage ends by its
 * count, by the owner's death or when the template or muzzle is gone.
 */
#include "game/enemies/Boss6Attack.h"

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"

bool Boss6Attack::ReceiveMessage(const std::string& method) {
    if (method == "StartAnim") {
        StartAnim();
        return true;
    }
    return EnemyAttack::ReceiveMessage(method);
}

void Boss6Attack::StartAnim() {
    if (fxVongPhep) fxVongPhep->SetActive(true);
}

void Boss6Attack::StartAttackBox() { StartCoroutine(IEAttack()); }

void Boss6Attack::EndAttackBox() {
    if (fxVongPhep) fxVongPhep->SetActive(false);
}

void Boss6Attack::OnOwnerDied() {
    EnemyAttack::OnOwnerDied();
    // Cuts off a barrage waiting between two shells.
    StopAllCoroutines();
}

Routine Boss6Attack::IEAttack() {
    // The upper bound is exclusive, so Range(1, 10) gives 1 to 9.
    const int shells = Random::Range(kMinShells, kMaxShells + 1);
    for (int k = 0; k < shells; ++k) {
        // A boss lying dead sends nothing more.
        const Enemy* owner = enemyAnimator ? enemyAnimator->enemy.get() : nullptr;
        if (owner && !owner->isAlive) co_return;
        if (!Bullet || !ShotPos) co_return;
        GameObject* shell = Instantiate(Bullet->gameObject(), ShotPos->position(), Bullet->rotation());
        if (shell) {
            shell->transform()->SetLocalScale(Vector3::one() * Random::Range(1.f, 2.f));
            Arm(shell->GetComponent<EnemyDamage>());
            const Vector3 u = Random::insideUnitSphere();
            // Read anew for each shell, so later ones follow a player who moves.
            const Vector3 at = target ? target->position() : transform()->position();
            Ref<EnemyDamage> hit = shell->GetComponent<EnemyDamage>();
            Ref<GameObject> flying = shell;
            // With u.x = 0.5 and u.z = -0.2 the shell lands 3.5 and -1.4 units off; u.y is
            // ignored.
            Tween::Move(shell->transform(), {at.x + kScatter * u.x, 0, at.z + kScatter * u.z}, kFlightTime)
                .SetEase(Ease::Flash)
                .OnComplete([hit, flying] {
                    // It bursts where it lands; one without a burst is simply gone.
                    if (hit) hit->Explore();
                    // A shell already on its way out is not destroyed twice.
                    if (flying && !flying->IsDestroying()) Destroy(flying.get());
                });
        }
        co_await WaitForSeconds(kShellGap);
    }
}
