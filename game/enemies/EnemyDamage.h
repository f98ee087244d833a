#pragma once

#include <string>

#include "game/shared/WeaponEffect.h"
#include "platform/core/Behaviour.h"

class Collider;
class GameObject;
class Transform;

// A trigger volume that hurts: a melee volume on an enemy's body, a projectile, or a bomb.
// An ordinary volume hurts only the player, once per arming (it disarms itself on the hit),
// pushing it away and up; a projectile (IsBullet) with an explosion effect explodes on the hit.
// A bomb (IsBoom) goes off by itself 2 s after its first frame, and its blast (or any
// character touching it) hurts every character within 4 units, enemies too, each once, by a
// quarter of the maximum health of whoever set it off. Any contact at all, scenery included,
// completes the tweens of the volume's transform (a flying shot jumps to the end of its flight).
class EnemyDamage : public Behaviour {
    RINGFALL_COMPONENT(EnemyDamage)
public:
    Ref<Collider> coll;             // the volume; the object's own collider when unset
    bool IsBullet = false;          // explodes (Explore) on a hit
    bool IsEnColliderBegin = true;  // armed from creation (melee volumes: false)
    Ref<Transform> target;          // what a homing projectile chases
    bool IsDamageRagdoll = false;   // declared; nothing reads it
    bool IsBoom = false;            // a self-detonating bomb
    WeaponEffect weaponEffect = WeaponEffect::None;
    Ref<GameObject> fxExplore;  // explosion effect template; without one nothing explodes

    static constexpr float kPush = 50.f;
    static constexpr float kBlastRadius = 4.f;
    static constexpr float kBombShare = 0.25f;  // of the triggering character's maxHP
    static constexpr float kFuse = 2.f;
    static constexpr float kBlastTime = 0.5f;

    void SetDamage(float dmg, float force, Transform* tg, WeaponEffect effect);
    float Damage() const { return damage; }
    float ForceX() const { return forceX; }
    // Explosion on a hit: effect, then the projectile goes (only when fxExplore is set).
    void Explore();
    void DestroyOb();

    // Animation events and timed calls: "DestroyOb", "Explore".
    bool ReceiveMessage(const std::string& method) override;
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider* other) override;

protected:
    Routine IEExplore();

    float damage = 1;
    float forceX = 1;

private:
    bool exploded = false;  // an exploding projectile shows its blast once, however many it hits
};
