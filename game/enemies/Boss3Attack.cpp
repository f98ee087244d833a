#include "game/enemies/Boss3Attack.h"

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyDamage.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace {
constexpr const char* kIsAttacking = "IsAttacking";
const Vector3 kChestHeight{0, 1, 0};  // knives are aimed this far above the player's hips
// A new knife grows from nothing; a size of exactly zero would put its collider out of the
// physics (with a warning for every knife), so it starts a hair above.
constexpr float kSeedScale = 0.001f;
}  // namespace

void Boss3Attack::Start() {
    if (Parrent)
        Tween::LocalRotate(Parrent.get(), {0, kSpinStep, 0}, kSpinStepTime, RotateMode::LocalAxisAdd)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
    StartCoroutine(IECreateKnife());
}

void Boss3Attack::OnDisable() { Tween::Kill(transform()); }

bool Boss3Attack::OwnerAlive() const {
    const Enemy* owner = enemyAnimator ? enemyAnimator->enemy.get() : nullptr;
    return !owner || owner->isAlive;
}

Routine Boss3Attack::IECreateKnife() {
    for (int pass = 0; pass < kKnivesPerPass; ++pass) {
        if (!Parrent || !Knife) co_return;
        GameObject* knife = Instantiate(Knife->gameObject(), Parrent.get());
        if (!knife) co_return;
        Arm(knife->GetComponent<EnemyDamage>());
        weapons.push_back(knife->transform());
        count = Parrent->childCount();
        knife->transform()->SetLocalScale(Vector3::one() * kSeedScale);
        Tween::Scale(knife->transform(), 1.f, kGrowTime);
        // Integer steps: seven knives stand 51° apart, leaving a wider gap before the first.
        const int step = 360 / count;
        for (int j = 0; j < count; ++j) {
            Transform* child = Parrent->GetChild(j);
            child->SetLocalRotation(Quaternion::Euler(0, static_cast<float>(step * j), 0));
            Tween::LocalMove(child, child->forward(), kGrowTime);
        }
        co_await WaitForSeconds(kKnifeInterval);
    }
}

void Boss3Attack::StartAttackBox() {
    if (enemyAnimator)
        if (Animator* a = enemyAnimator->GetAnimator()) a->SetBool(kIsAttacking, false);
    StartCoroutine(IEAttack());
}

Routine Boss3Attack::IEAttack() {
    size_t i = 0;
    for (;;) {
        // A boss lying dead throws nothing more; its ring goes with its body.
        if (!OwnerAlive()) co_return;
        if (i >= weapons.size()) {
            co_await WaitForSeconds(kRefillDelay);
            if (OwnerAlive()) StartCoroutine(IECreateKnife());
            co_return;
        }
        Ref<Transform> knife = weapons[i];
        if (!knife) {
            // The next knife moves into this place and is looked at after the pause.
            weapons.erase(weapons.begin() + static_cast<std::ptrdiff_t>(i));
            co_await WaitForSeconds(kThrowGap);
            continue;
        }
        knife->SetParent(nullptr, true);
        if (target) knife->LookAt(target->position() + kChestHeight);
        co_await WaitForSeconds(kAimTime);
        if (knife && target) {
            const Vector3 from = knife->position();
            const Vector3 dir = (target->position() - from).normalized();
            knife->LookAt(target->position() + kChestHeight);
            Ref<EnemyDamage> hit = knife->GetComponent<EnemyDamage>();
            Ref<GameObject> flying = knife->gameObject();
            Tween::Move(knife.get(), {from.x + kThrowReach * dir.x, 0, from.z + kThrowReach * dir.z}, kFlightTime)
                .OnComplete([hit, flying] {
                    // Its flight over, the knife is gone (one without its hit volume too).
                    if (hit)
                        hit->DestroyOb();
                    else if (flying)
                        Destroy(flying.get());
                });
        }
        co_await WaitForSeconds(kThrowGap);
        ++i;
    }
}

void Boss3Attack::OnOwnerDied() {
    EnemyAttack::OnOwnerDied();
    // Knives in flight finish it; the ring with the knives on it, and any knife let go but not
    // sent, would otherwise stay in the air for ever.
    for (const Ref<Transform>& w : weapons)
        if (w && !w->IsChildOf(Parrent.get()) && !Tween::IsTweening(w.get())) Destroy(w->gameObject());
    if (Parrent) Destroy(Parrent->gameObject());
}
