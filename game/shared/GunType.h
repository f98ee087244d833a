#pragma once

// The element an elemental staff shoots. None for every ordinary weapon.
enum class GunType : int {
    None = 0,
    Fire = 1,
    Ice = 2,
    Thunder = 3,
    Wind = 4,
};
