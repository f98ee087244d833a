/*
 * Turns touches and lightning strikes into damage. A trigger contact during play looks up the
 * damage entry through the parents, skips the owner and goes to HitTarget, which works out the
 * push, deals the damage and shows the impact; the Collider hook then lets a subclass react.
 * StrikeLightning sends targets around the weapon through the same HitTarget, taking its reach
 * from the first sphere collider gathered in Awake.
 */
#include "game/player/Weapon.h"

#include "game/flow/GameManager.h"
#include "game/player/PlayerGun.h"
#include "game/shared/IDamage.h"
#include "game/shared/PhysicsLayers.h"
#include "game/shared/PoolTags.h"
#include "game/world/ObjectPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/Tween.h"

void Weapon::Awake() {
    rb = GetComponent<Rigidbody>();
    colliders.clear();
    for (SphereCollider* s : GetComponentsInChildren<SphereCollider>(true)) colliders.push_back(s);
}

void Weapon::OnEnable() { IsImpact = false; }

void Weapon::Init(int level, float dmg, float force, WeaponEffect effect1, WeaponEffect effect2) {
    lv = level;
    damage = dmg;
    Xforce = force;
    weaponEffect = effect1;
    weaponEffect2 = effect2;
    gameObject()->SetLayer(Layers::kPlayerWeapon);
    if (rb) rb->SetIsKinematic(true);
}

void Weapon::Boost() {
    // Scales the current numbers, so calls compound: damage 10 becomes 15, then 22.5. Init
    // overwrites damage and force, so it has to come before a boost.
    damage *= 1.5f;
    Xforce *= 1.5f;
    if (rb) rb->SetMass(rb->mass() * 2);
    transform()->SetLocalScale(transform()->localScale() * 2);
    if (auto* gun = GetComponent<PlayerGun>()) gun->IsBoost = true;
}

void Weapon::OnTriggerEnter(::Collider* other) {
    if (GameManager::GameState != GameState::Gameplay || !other) return;
    // A ragdoll bone carries no damage entry of its own; its character's root does.
    IDamage* target = other->gameObject()->GetComponentInParent<IDamage>();
    // Leaving here also skips the Collider hook, so a ball does not react to its owner or to
    // scenery without a damage entry.
    if (!target || IsOwner(target)) return;
    HitTarget(target, other);
    Collider();
}

void Weapon::HitTarget(IDamage* target, ::Collider* other) {
    const Vector3 from = transform()->position();
    const Vector3 u = (other->transform()->position() - from).normalized();
    // With Xforce 1, forceOffset 50 and a target offset by (3, 0, 4), u is (0.6, 0, 0.8) and the
    // impulse (30, 50, 40). A height difference shortens the sideways push, never the upward part.
    const float f = Xforce * forceOffset;
    const Vector3 impulse{u.x * f, f, u.z * f};
    target->TakeDamage(damage, impulse, other->ClosestPoint(from), weaponEffect, weaponEffect2);
    ShowImpact();
}

void Weapon::ShowImpact() {
    if (!fxImpact || IsImpact) return;
    IsImpact = true;
    Instantiate(fxImpact.get(), transform()->position() + Vector3::up(), Quaternion::identity());
}

bool Weapon::IsOwnCollider(const ::Collider* c) const {
    return c->gameObject() == gameObject() || c->transform()->IsChildOf(transform());
}

bool Weapon::IsOwner(const IDamage* target) const {
    if (!owner || !target) return false;
    // IDamage does not give access to its object, so the cast crosses over to the Component side
    // of the same instance.
    const auto* component = dynamic_cast<const Component*>(target);
    return component && component->gameObject() == owner.get();
}

void Weapon::StrikeLightning() {
    if (colliders.empty() || !colliders[0]) return;
    // The radius as stored: the strike's reach does not grow with a boosted weapon's size.
    const float radius = colliders[0]->radius();
    for (::Collider* c : Physics::OverlapSphere(transform()->position(), radius)) {
        // The entry must sit on the collider's own object here, unlike in a touch, so ragdoll
        // bones within the radius do not add blows of their own.
        if (!c || IsOwnCollider(c) || !c->gameObject()->GetComponent<IDamage>()) continue;
        IDamage* target = c->gameObject()->GetComponentInParent<IDamage>();
        if (IsOwner(target)) continue;
        if (ObjectPool* pool = ObjectPool::Instance())
            pool->SpawnFx(c->transform()->position(), Quaternion::identity(), PoolTag::FxThunder);
        HitTarget(target, c);
    }
}

Routine Weapon::IEDestroy() {
    co_await WaitForEndOfFrame{};
    // Ends the movement first, so no tween is left driving a destroyed transform.
    Tween::Complete(transform());
    Destroy(gameObject());
}

Routine Weapon::IEDestroy(float timeExit) {
    co_await WaitForSeconds(timeExit);
    Tween::Complete(transform());
    Destroy(gameObject());
}
