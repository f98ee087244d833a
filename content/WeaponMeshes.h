#pragma once

#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Mesh;

// The look of every catalogue weapon: a low-poly mesh in the weapon frame of Forge (grip at the
// origin, reaching outward along -z), the box of its striking head, and for the staffs the
// glowing orb drawn with its own emissive material.
namespace WeaponMeshes {

struct Design {
    std::shared_ptr<Mesh> mesh;
    Vector3 headCenter;  // mesh space
    Vector3 headSize;
    Color trailColor = Color::White().WithAlpha(0.55f);
    bool hasOrb = false;
    Vector3 orbCenter;
    float orbRadius = 0;
    Color orbColor;  // also its glow
};

// Levels 0-23 (0-19 ordinary weapons growing in size and ornament, 20-23 the fire, ice,
// thunder and wind staffs); any other level gives the level-0 club.
Design Build(int level);

}  // namespace WeaponMeshes
