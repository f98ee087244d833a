#pragma once

#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/MeshBuilder.h"

class Mesh;

// Builds item meshes (weapons, hats) from primitives in the item's own frame. Weapons: the grip
// end is the origin and the weapon reaches outward along -z, so `s` below is the distance from
// the grip outward and a point (x, y, s) lies at (x, y, -s); y is up, x across. Hats use plain
// (x, y, z) with Place().
class Forge {
public:
    // A cylinder along the weapon from s0 to s1.
    Forge& Rod(Color c, float s0, float s1, float radius, int segments = 10);
    // A tapered rod: radius r0 at s0, r1 at s1.
    Forge& Taper(Color c, float s0, float s1, float r0, float r1, int segments = 10);
    // A cone whose base sits at s0 on the axis and whose tip points outward to s1.
    Forge& Tip(Color c, float s0, float s1, float radius, int segments = 8, Vector3 squash = Vector3::one());
    // A sphere at (x, y, s), optionally squashed.
    Forge& Ball(Color c, Vector3 xys, float radius, Vector3 squash = Vector3::one(), int segments = 12);
    // A box centred at (x, y, s), size along (x, y, s), turned by `euler` (degrees, weapon frame).
    Forge& Block(Color c, Vector3 xys, Vector3 size, Vector3 euler = {}, float rounding = 0);
    // A cylinder across the weapon (along x) at (x, y, s).
    Forge& Cross(Color c, Vector3 xys, float radius, float length, int segments = 12);
    // A ring round the weapon's axis at s.
    Forge& Band(Color c, float s, float radius, float tube, int segments = 14);
    // A spike from (x, y, s) pointing along `dir` (weapon frame, s outward).
    Forge& Spike(Color c, Vector3 xys, Vector3 dir, float radius, float length, int segments = 6);

    // Generic placement for hats and props: subsequent MeshBuilder calls through builder().
    Forge& Place(Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::one());
    MeshBuilder& builder() { return b_; }

    std::shared_ptr<Mesh> Build() const { return b_.Build(true); }

    // Weapon frame (x, y, s) to mesh space.
    static Vector3 P(Vector3 xys) { return {xys.x, xys.y, -xys.z}; }

private:
    MeshBuilder b_;
};
