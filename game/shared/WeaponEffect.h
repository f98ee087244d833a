#pragma once

// A status effect carried by a weapon's hit. Stored as its integer value; a hit applies every
// effect it carries, there is no chance roll.
enum class WeaponEffect : int {
    None = 0,
    Slow = 1,       // half speed for 3 s
    Stun = 2,       // frozen for 3 s
    Bleed = 3,      // 10 % of max health over 5 s
    Knockback = 4,  // thrown as a ragdoll (bosses stand firm)
    Burn = 5,       // as Bleed, with fire
};
