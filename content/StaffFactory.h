#pragma once

#include "game/shared/GunType.h"
#include "platform/math/Vector3.h"

class GameObject;

// The elemental staffs' guns and balls. Catalogue weapons 20-23 are the fire, ice, thunder and
// wind staffs; each carries a PlayerGun whose muzzle sits at the orb and points outward from
// the ring, so a spinning ring shoots all round the player.
//
// Balls: fire a blazing ball trailing flames that bursts into fire; ice three frost shards a
// shot that stop at their first hit and freeze what enters them; thunder a crackling ball that
// calls the pool's lightning down on everything round it; wind a slow whirl that drifts on a
// curving path. Every ball is a trigger sphere on the staff's layer.
namespace StaffFactory {

// The element of catalogue weapon `level`: None for every ordinary weapon.
GunType GunOf(int level);

// Puts the gun on a staff's template: the "Muzzle" child at `orbCenter` (facing outward, -z of
// the staff) and the PlayerGun with its ball, cooldown and kind. Nothing for an ordinary level.
void Arm(GameObject* staff, int level, const Vector3& orbCenter);

// The ball template of an element (kept for the life of the engine); null for None.
GameObject* Ball(GunType type);

}  // namespace StaffFactory
