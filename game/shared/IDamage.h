#pragma once

#include "game/shared/WeaponEffect.h"
#include "platform/math/Vector3.h"

// The one damage entry point of everything that can be hurt: characters, breakable objects and
// chests. `damage` is removed in full; `force` is a world impulse used only by Knockback; `point`
// is where the hit landed.
class IDamage {
public:
    virtual ~IDamage() = default;
    virtual void TakeDamage(float damage, Vector3 force, Vector3 point, WeaponEffect weaponEffect1,
                            WeaponEffect weaponEffect2) = 0;
};
