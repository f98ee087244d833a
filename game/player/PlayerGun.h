#pragma once

#include "game/shared/GunType.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

class Transform;
class Weapon;

// An elemental staff's gun, beside the staff's Weapon: every `cooldown` seconds of a level in
// play it shoots a copy of `Bullet` from the muzzle `dir`, carrying the staff's numbers. Fire,
// ice and thunder balls fly to a point, wind balls drift on their own.
class PlayerGun : public Behaviour {
    RINGFALL_COMPONENT(PlayerGun)
public:
    Ref<GameObject> Bullet;               // a template carrying a FireBall or a WindBall
    float cooldown = 2;                   // seconds between shots
    Ref<Transform> dir;                   // the muzzle: shots start at its position, along its forward
    float Scale = 1;                      // uniform size of each ball; 2 once the staff is boosted
    Ref<Weapon> wParent;                  // the staff's own weapon, found at the first shot
    bool IsShotgun = false;               // three balls a shot: forward and 45 degrees to either side
    bool IsWindMove = false;              // the ball is a WindBall that moves by itself
    ::GunType GunType = ::GunType::None;  // chooses the shot's sound
    bool IsBoost = false;                 // set by Weapon::Boost
    // The character holding the staff, handed to every ball (see Weapon::owner). The chain that
    // puts the staff on a ring sets it; left unset, the nearest damageable ancestor is taken.
    Ref<GameObject> owner;

    // The firing loop starts each time the staff is shown, so a staff hidden with the bag and
    // shown again fires again; the first shot comes one interval after it is shown.
    void OnEnable() override;
    void OnDisable() override;

    // One shot along `direction` (not normalised: a shotgun's side shots are longer by the
    // square root of two). Returns the ball.
    GameObject* Shoot(const Vector3& direction);

private:
    Routine IEFire();
    void Fire();
    GameObject* Owner() const;
};
