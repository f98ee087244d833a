/*
 * Turns the boss descriptions of BossKinds into enemy templates. Assemble builds the body first,
 * then adds the enemy, its movement, its attack and its animator, and connects them to the built
 * body. AddAttack chooses the attack component by the kind's pattern and hangs on the body the hit
 * volumes, muzzle or ring that this pattern uses. Made keeps the finished templates in a static
 * list and BossOb hands them out; Names repeats their order without building anything.
 */
#include "content/BossFactory.h"

#include <algorithm>

#include "content/BossKinds.h"
#include "content/BossProjectiles.h"
#include "content/MapFactory.h"
#include "game/characters/UIHealth.h"
#include "game/enemies/Boss3Attack.h"
#include "game/enemies/Boss4Attack.h"
#include "game/enemies/Boss5Animator.h"
#include "game/enemies/Boss5Attack.h"
#include "game/enemies/Boss6Attack.h"
#include "game/enemies/CharacterMovement.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyAttack.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/TakeDamageChangeMaterial.h"
#include "game/shared/PhysicsLayers.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

namespace BossFactory {
namespace {
using BossKinds::Pattern;

const Vector3 kStandAbove{0, 0.05f, 0};  // a little above the ground, so it settles onto it

// A hit volume: a trigger sphere under `parent` at its local point, off until an attack arms it.
EnemyDamage* AddVolume(Transform* holder, float radius) {
    GameObject* go = holder->gameObject();
    go->SetLayer(Layers::kIgnoreRaycast);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(true);
    auto* hit = go->AddComponent<EnemyDamage>();
    hit->coll = sphere;
    hit->IsEnColliderBegin = false;
    return hit;
}

// A muzzle on a bone moves with the animation, as the ogre's cannon and the warlock's staff need.
// With a negative shotBone the point hangs from the root instead and keeps its place there while
// the limbs move.
Transform* Muzzle(const BossKinds::Kind& kind, const EnemyBody::Built& built) {
    if (kind.shotBone >= 0) return EnemyBody::Attach(kind.plan, built, kind.shotBone, "ShotPos", kind.shotAt);
    GameObject* go = GameObject::CreateTemplate("ShotPos", built.root->transform());
    go->transform()->SetLocalPosition(kind.shotAt);
    return go->transform();
}

void AddWeaponVolumes(const BossKinds::Kind& kind, const EnemyBody::Built& built) {
    // The volumes are created in the order of the kind's list; the golem gets two, one on each
    // fist.
    for (const BossKinds::HitVolume& v : kind.volumes)
        AddVolume(EnemyBody::Attach(kind.plan, built, v.bone, "AttackBox", v.where), v.radius);
}

// The attack component of the boss's pattern, with what it needs on the body.
void AddAttack(const BossKinds::Kind& kind, const EnemyBody::Built& built) {
    GameObject* root = built.root;
    const std::string name = kind.look.name;
    switch (kind.pattern) {
        case Pattern::Melee:
            AddWeaponVolumes(kind, built);
            root->AddComponent<EnemyAttack>();
            break;
        case Pattern::SlamLeap: {
            // The shock ring comes first among the hit volumes; the weapon, second, is the one
            // the plain blow arms.
            GameObject* ring = GameObject::CreateTemplate("ShockRing", root->transform());
            ring->transform()->SetLocalPosition({0, 0.6f, 0});
            // The body's own children already hang under the root, so the new ring would come
            // after them; moving it to the front gives the order described above.
            ring->transform()->SetAsFirstSibling();
            AddVolume(ring->transform(), kind.shockRadius);
            AddWeaponVolumes(kind, built);
            auto* attack = root->AddComponent<Boss5Attack>();
            attack->fx = BossProjectiles::LandingDust(root->transform(), kind.glow, kind.shockRadius)
                             ->gameObject()
                             ->GetComponent<ParticleSystem>();
            break;
        }
        case Pattern::KnifeRing: {
            auto* attack = root->AddComponent<Boss3Attack>();
            attack->Parrent =
                BossProjectiles::KnifeRing(root->transform(), kind.glow, kind.ringHeight, kind.ringRadius);
            // The boss's name decides between flame blades and daggers: BladeShade gets
            // "BladeShadeDagger", DemonKing gets "DemonKingBlade". Renaming the look in BossKinds
            // would change this choice without any error.
            const bool flame = name == "DemonKing";
            attack->Knife = BossProjectiles::Knife((name + (flame ? "Blade" : "Dagger")).c_str(), kind.glow, flame)
                                ->GetComponent<EnemyDamage>();
            break;
        }
        case Pattern::Cannon: {
            auto* attack = root->AddComponent<Boss4Attack>();
            // The joined name is a temporary that ends with this statement, so its c_str() pointer
            // is good only during the call.
            attack->Bullet = BossProjectiles::CannonShell((name + "Shell").c_str(), kind.glow)->transform();
            attack->ShotPos = Muzzle(kind, built);
            break;
        }
        case Pattern::Barrage: {
            auto* attack = root->AddComponent<Boss6Attack>();
            attack->Bullet = BossProjectiles::BarrageShell((name + "Shell").c_str(), kind.glow)->transform();
            attack->ShotPos = Muzzle(kind, built);
            attack->fxVongPhep = BossProjectiles::CastingCircle(root->transform(), kind.glow, 3.f);
            break;
        }
    }
}

Enemy* Assemble(const BossKinds::Kind& kind) {
    EnemyBody::Built built = EnemyBody::Build(kind.plan, kind.look, kind.machine);
    GameObject* root = built.root;
    // Where level spawning leaves it: the boss point, facing the island's centre.
    root->transform()->SetPosition(MapFactory::kBossPoint + kStandAbove);
    // The direction from the boss point to the origin. The small lift is left out of it, so it
    // adds no tilt.
    root->transform()->SetRotation(Quaternion::LookRotation(-MapFactory::kBossPoint));
    root->AddComponent<TakeDamageChangeMaterial>();
    // The enemy comes before its attack, so the attack holds the boss's damage by its first frame.
    auto* enemy = root->AddComponent<Enemy>();
    enemy->characterType = CharacterType::Boss;
    enemy->HP = enemy->maxHP = kind.look.hp;
    enemy->IsRanger = kind.ranger;
    enemy->FootPos = built.footPos;
    enemy->uIHealth = built.health;

    auto* movement = root->AddComponent<CharacterMovement>();
    movement->speedMax = kind.speed;
    movement->RangeAttack = kind.range;

    AddAttack(kind, built);

    // Both arms must convert to EnemyAnimator*, so Boss5Animator has to stay a subclass of it. The
    // choice follows the pattern, not the name: the slam-leap kind has a second attack state in
    // its machine.
    EnemyAnimator* animation =
        kind.pattern == Pattern::SlamLeap ? root->AddComponent<Boss5Animator>() : root->AddComponent<EnemyAnimator>();
    animation->RootBone = built.bones[0];
    animation->animator = built.animator;
    return enemy;
}

// The templates live as long as the engine; under a new engine the kept handles read null and
// the bosses are made again.
std::vector<Enemy*> Made() {
    static std::vector<Ref<Enemy>> kept;
    // The size test is what starts the first build, since all_of is true on an empty list. If even
    // one handle has gone null, the whole list is made anew, including bosses that still exist.
    const bool whole = kept.size() == static_cast<size_t>(kBossCount) &&
                       std::all_of(kept.begin(), kept.end(), [](const Ref<Enemy>& e) { return e != nullptr; });
    // This order is also the order of Names() and of the levels, so the lists must be changed
    // together.
    if (!whole)
        kept = {Assemble(BossKinds::TrollChief()), Assemble(BossKinds::IronWarlord()),
                Assemble(BossKinds::CannonOgre()), Assemble(BossKinds::BladeShade()),
                Assemble(BossKinds::Warlock()),    Assemble(BossKinds::StoneGolem()),
                Assemble(BossKinds::DemonKing())};
    std::vector<Enemy*> out;
    for (const Ref<Enemy>& e : kept) out.push_back(e.get());
    return out;
}
}  // namespace

std::vector<Enemy*> BossOb() { return Made(); }

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {"TrollChief", "IronWarlord", "CannonOgre", "BladeShade",
                                                   "Warlock",    "StoneGolem",  "DemonKing"};
    return names;
}

}  // namespace BossFactory
