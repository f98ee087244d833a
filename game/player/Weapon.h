#pragma once

#include <vector>

#include "game/shared/WeaponEffect.h"
#include "platform/core/Behaviour.h"

class IDamage;
class ParticleSystem;
class Rigidbody;
class SphereCollider;
class Collider;

// A weapon riding on a chain (the player's ring, a rival's ring) and the base of the staffs'
// balls: its triggers damage whatever they touch, with a knock-back impulse and its effects.
class Weapon : public Behaviour {
    RINGFALL_COMPONENT(Weapon)
public:
    int lv = 0;
    Ref<Rigidbody> rb;
    float damage = 10;
    float Xforce = 1;
    float forceOffset = 50;
    WeaponEffect weaponEffect = WeaponEffect::None;
    WeaponEffect weaponEffect2 = WeaponEffect::None;
    Ref<GameObject> fxImpact;  // a particle template, optional
    std::vector<Ref<SphereCollider>> colliders;
    bool IsImpact = false;
    // The character whose chain (a rival's) carries this weapon, or whose staff shot this ball:
    // its own blows and shots never hurt it, neither by touch nor by a lightning strike round it.
    // Unset on the player's ring weapons, which the layers keep off the player.
    Ref<GameObject> owner;

    void Init(int lv, float dmg, float force, WeaponEffect weaponEffect, WeaponEffect weaponEffect2);
    void Boost();

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(::Collider* other) override;

protected:
    // What happens after a hit: nothing here; the staffs' balls override it. (Named as the
    // game names it; inside this class the engine type is written ::Collider.)
    virtual void Collider() {}
    void StrikeLightning();
    Routine IEDestroy();
    Routine IEDestroy(float timeExit);
    // Whether `target` is the owner's own damage entry.
    bool IsOwner(const IDamage* target) const;

private:
    // One blow on `target` through the collider `other`: a push away from the weapon with a
    // fixed upward part, landing on the point of `other` nearest the weapon.
    void HitTarget(IDamage* target, ::Collider* other);
    // The impact effect, once per enabling.
    void ShowImpact();
    bool IsOwnCollider(const ::Collider* c) const;
};
