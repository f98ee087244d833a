/*
 * Assembles complete enemy templates from kind descriptions and keeps one of each for later use.
 * Build makes the body first, since the hit volumes, muzzle and animator need the objects it
 * returns, then adds health, movement, the attack style and the links from limbs to enemy. Kinds
 * holds the five results in a static list of handles and remakes the list when one of them reads
 * null. EnemyOb and ReleasedEnemy read from that list, while Bomb goes straight to
 * EnemyProjectiles.
 */
#include "content/EnemyFactory.h"

#include <algorithm>

#include "content/EnemyKinds.h"
#include "content/EnemyProjectiles.h"
#include "game/characters/UIHealth.h"
#include "game/enemies/BodyPart.h"
#include "game/enemies/CharacterMovement.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/MageAttack.h"
#include "game/enemies/SniperAttack.h"
#include "game/enemies/TakeDamageChangeMaterial.h"
#include "game/shared/PhysicsLayers.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"

namespace EnemyFactory {
namespace {
using EnemyKinds::AttackStyle;

// A melee volume: a trigger sphere on the bone, off until the attack arms it.
void AddHitVolume(const EnemyKinds::Kind& kind, const EnemyBody::Built& built, const EnemyKinds::HitVolume& v) {
    // The sphere sits on an object of its own, so it follows the bone through the swing while its
    // layer and damage component stay apart from the limb's.
    Transform* holder = EnemyBody::Attach(kind.plan, built, v.bone, "AttackBox", v.where);
    GameObject* go = holder->gameObject();
    go->SetLayer(Layers::kIgnoreRaycast);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(v.radius);
    sphere->SetIsTrigger(true);
    auto* hit = go->AddComponent<EnemyDamage>();
    hit->coll = sphere;
    hit->IsEnColliderBegin = false;
}

Transform* Muzzle(const EnemyKinds::Kind& kind, const EnemyBody::Built& built) {
    // On a bone, the muzzle moves with the animation. A negative index hangs it on the root
    // instead, so the bomber's point at {0, 0.45, 1.3} stays put whatever its arm does.
    if (kind.shotBone >= 0) return EnemyBody::Attach(kind.plan, built, kind.shotBone, "ShotPos", kind.shotAt);
    GameObject* go = GameObject::CreateTemplate("ShotPos", built.root->transform());
    go->transform()->SetLocalPosition(kind.shotAt);
    return go->transform();
}

}  // namespace

Enemy* Build(const EnemyKinds::Kind& kind) {
    EnemyBody::Built built = EnemyBody::Build(kind.plan, kind.look, kind.machine);
    GameObject* root = built.root;
    root->AddComponent<TakeDamageChangeMaterial>();
    auto* enemy = root->AddComponent<Enemy>();
    enemy->characterType = kind.look.characterType;
    enemy->HP = enemy->maxHP = kind.look.hp;
    enemy->IsRanger = kind.ranger;
    enemy->FootPos = built.footPos;
    enemy->uIHealth = built.health;

    auto* movement = root->AddComponent<CharacterMovement>();
    movement->speedMax = kind.speed;
    movement->RangeAttack = kind.range;

    for (const EnemyKinds::HitVolume& v : kind.volumes) AddHitVolume(kind, built, v);
    switch (kind.attack) {
        case AttackStyle::Melee:
            root->AddComponent<EnemyAttack>();
            break;
        case AttackStyle::None:
            break;
        case AttackStyle::Orb:
        // Both styles share MageAttack and differ only in the projectile handed to it.
        case AttackStyle::Bomb: {
            auto* cast = root->AddComponent<MageAttack>();
            GameObject* shot =
                kind.attack == AttackStyle::Orb ? EnemyProjectiles::Orb() : EnemyProjectiles::RollingBomb();
            cast->Bullet = shot->transform();
            cast->ShotPos = Muzzle(kind, built);
            break;
        }
        case AttackStyle::Shot: {
            auto* gun = root->AddComponent<SniperAttack>();
            gun->Bullet = EnemyProjectiles::SniperShot()->transform();
            gun->ShotPos = Muzzle(kind, built);
            break;
        }
    }

    // Every limb knows its enemy from the template on (the copy's handle points at the copy).
    for (Transform* bone : built.bones) bone->gameObject()->AddComponent<BodyPart>()->enemy = enemy;

    auto* animation = root->AddComponent<EnemyAnimator>();
    // Bone 0 is the hips, because a plan requires them to be added first.
    animation->RootBone = built.bones[0];
    animation->animator = built.animator;
    return enemy;
}

namespace {

// The templates live as long as the engine; under a new engine the kept handles read null and
// the kinds are made again.
std::vector<Enemy*> Kinds() {
    static std::vector<Ref<Enemy>> kept;
    // The size test matters on the first call: all_of is true for an empty list, so the null check
    // alone would return no enemies.
    const bool whole = kept.size() == static_cast<size_t>(kKindCount) &&
                       std::all_of(kept.begin(), kept.end(), [](const Ref<Enemy>& e) { return e != nullptr; });
    // One null handle remakes all five. The braced list is evaluated left to right, and its order
    // is the index order that callers of EnemyOb see.
    if (!whole)
        kept = {Build(EnemyKinds::Imp()), Build(EnemyKinds::Brute()), Build(EnemyKinds::Mage()),
                Build(EnemyKinds::Sniper()), Build(EnemyKinds::Bomber())};
    std::vector<Enemy*> out;
    for (const Ref<Enemy>& e : kept) out.push_back(e.get());
    return out;
}
}  // namespace

std::vector<Enemy*> EnemyOb() { return Kinds(); }

// Index 0 is the imp; if the list is not yet made, this call builds all five kinds.
GameObject* ReleasedEnemy() { return Kinds()[0]->gameObject(); }

GameObject* Bomb() { return EnemyProjectiles::Bomb(); }

}  // namespace EnemyFactory
