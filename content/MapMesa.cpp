// Map 3, the mesa: a hexagon of warm sandstone with a layered rock tower on every corner,
// cacti, clay pots, dry shrubs and a striped awning.
#include <cmath>
#include <string>

#include "content/MapDecor.h"
#include "content/MapFactory.h"
#include "content/MapProps.h"
#include "content/MapThemes.h"
#include "content/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace MapThemes {
namespace {

using namespace Palette;

using namespace MapKit;
using namespace MapProps;

constexpr float kCorner = 20.5f;     // centre to a corner of the hexagon
// Shore, foam circles, towers and cacti are all laid out from this angle, so changing it turns
// them together. The awning, bombs, pots and crate stand at fixed coordinates and would stay where
// they are.
constexpr float kFirstCorner = 0.f;  // degrees: a corner points along +x

// A tower of sandstone slabs, each a little off the one below, about 4.5 tall.
std::shared_ptr<Mesh> RockTowerMesh(uint32_t seed) {
    // Built anew on each call, unlike the static meshes below, because the seed decides the shape.
    // The same seed gives the same tower.
    MeshBuilder b;
    Scatter rnd(seed);
    // y is the top of the stack so far. Each slab is centred h / 2 above it, so slabs touch
    // without gaps however tall they come out: five of 0.7 to 1.1 add up to between 3.5 and 5.5.
    float y = 0;
    float w = rnd.Range(2.2f, 2.8f);
    for (int k = 0; k < 5; ++k) {
        const float h = rnd.Range(0.7f, 1.1f);
        b.SetColor(k % 2 ? kRedRock : kSandstoneEdge)
            .SetTransform({rnd.Range(-0.2f, 0.2f), y + h / 2, rnd.Range(-0.2f, 0.2f)},
                          Quaternion::Euler(0, rnd.Range(0, 60), 0))
            .RoundedBox({w, h, w * rnd.Range(0.8f, 1.f)}, 0.15f, 1);
        y += h;
        // Each slab is 72 to 88 percent as wide as the one below, which leaves the fifth at
        // roughly 0.27 to 0.6 of the base width.
        w *= rnd.Range(0.72f, 0.88f);
    }
    return b.Build(true);
}

// A saguaro: a trunk with two arms.
std::shared_ptr<Mesh> CactusMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        b.SetColor(kCactus).SetTransform({0, 1.1f, 0}).Capsule(0.32f, 2.2f, 8, 3);
        // Each arm is two capsules: one laid on its side by the quarter turn about z, reaching
        // from inside the trunk (radius 0.32) to the upright one at x = 0.78. Moving either part
        // alone opens a gap at the elbow.
        b.SetColor(kCactusDark).SetTransform({0.5f, 1.0f, 0}, Quaternion::Euler(0, 0, 90)).Capsule(0.18f, 0.8f, 6, 2);
        b.SetColor(kCactus).SetTransform({0.78f, 1.45f, 0}).Capsule(0.2f, 0.95f, 6, 2);
        b.SetColor(kCactusDark)
            .SetTransform({-0.45f, 1.5f, 0}, Quaternion::Euler(0, 0, 90))
            .Capsule(0.16f, 0.65f, 6, 2);
        b.SetColor(kCactus).SetTransform({-0.66f, 1.85f, 0}).Capsule(0.17f, 0.7f, 6, 2);
        b.SetColor(Color::Bytes(255, 120, 150)).SetTransform({0, 2.25f, 0}).Sphere(0.12f, 6, 4);
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> PotMesh() {
    // The pale band's radius of 0.4 is just over the body's 0.38, so it shows as a raised stripe
    // instead of vanishing inside the clay.
    static auto mesh = MeshBuilder()
                           .SetColor(kClay)
                           .SetTransform({0, 0.35f, 0}, Quaternion::identity(), {1, 1.1f, 1})
                           .Sphere(0.38f, 10, 7)
                           .SetColor(kRedRockDark)
                           .SetTransform({0, 0.74f, 0})
                           .Frustum(0.18f, 0.24f, 0.18f, 10)
                           .SetColor(Color::Bytes(248, 232, 200))
                           .SetTransform({0, 0.42f, 0})
                           .Cylinder(0.4f, 0.06f, 10)
                           .Build(true);
    return mesh;
}

std::shared_ptr<Mesh> ShrubMesh() {
    static auto mesh = MeshBuilder()
                           .SetColor(kShrub)
                           .SetTransform({0, 0.3f, 0}, Quaternion::identity(), {1, 0.7f, 1})
                           .Sphere(0.45f, 7, 5)
                           .SetColor(Color::Lerp(kShrub, kRedRock, 0.3f))
                           .SetTransform({0.35f, 0.22f, 0.15f}, Quaternion::identity(), {1, 0.7f, 1})
                           .Sphere(0.3f, 6, 4)
                           .Build(true);
    return mesh;
}

// Four poles and a striped cloth.
std::shared_ptr<Mesh> AwningMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        for (float x : {-1.3f, 1.3f})
            for (float z : {-1.f, 1.f}) b.SetColor(kWoodDark).SetTransform({x, 1.1f, z}).Box({0.12f, 2.2f, 0.12f});
        // Six stripes 0.5 wide, centred from -1.25 to 1.25, lie edge to edge and cover x from -1.5
        // to 1.5, overhanging the poles by 0.2. The 8 degree tilt slopes the cloth along z.
        for (int k = 0; k < 6; ++k)
            b.SetColor(k % 2 ? Color::Bytes(250, 244, 230) : Color::Bytes(230, 84, 70))
                .SetTransform({-1.25f + k * 0.5f, 2.25f, 0}, Quaternion::Euler(8, 0, 0))
                .Box({0.5f, 0.06f, 2.4f});
        return b.Build(true);
    }();
    return mesh;
}

}  // namespace

Outline MesaShore() {
    // The distance from the centre to the middle of a side: 20.5 * cos 30 is about 17.75.
    const float apothem = kCorner * std::cos(30.f * Mathf::Deg2Rad);
    return Outline::FromRadius(
        [apothem](float a) {
            // Folds the angle into one 60 degree sector that starts at a corner. Adding 360 first
            // keeps the value positive, since fmod keeps the sign of its input.
            float deg = std::fmod(a * Mathf::Rad2Deg - kFirstCorner + 360.f, 60.f);
            // A straight side lies at apothem / cos(angle from its middle). At deg = 0 that is
            // 17.75 / 0.866 = 20.5, the corner; at deg = 30 it is 17.75. The angle stays within 30
            // degrees either way, so the cosine never nears zero.
            return apothem / std::cos((deg - 30.f) * Mathf::Deg2Rad);
        },
        360);
}

void BuildMesa(GameObject* map) {
    const Outline shore = MesaShore();
    const float apothem = kCorner * std::cos(30.f * Mathf::Deg2Rad);
    // One circle fills the hexagon up to its sides, and six small ones fill the corners: centred
    // 16.3 out with radius 4.5, they reach 20.8, just past the corner at 20.5. These seven fit the
    // limit of eight that AddWater takes.
    std::vector<Vector3> foam{{0, 0, apothem + 0.55f}};
    for (int k = 0; k < 6; ++k) {
        const float a = (kFirstCorner + k * 60.f) * Mathf::Deg2Rad;
        foam.push_back({std::cos(a) * (kCorner - 4.2f), std::sin(a) * (kCorner - 4.2f), 4.5f});
    }
    AddWater(map, Color::Bytes(40, 188, 214), foam);
    MapFactory::AddIsland(map, shore, {kSandstoneLight, kSandstone, kSandstoneEdge, kRedRock, kRedRockDark});

    // Cracks and darker sand on the top.
    Scatter rnd(41);
    // From here on rnd is one sequence shared by marks, tufts, cacti, shrubs and shore rocks. An
    // extra draw or a changed count in one step moves everything placed by the later ones.
    MeshBuilder marks;
    for (int i = 0; i < 16; ++i) {
        const float deg = rnd.Range(0, 360);
        // Half the disc's 0.012 thickness, so it rests on the top at y = 0 and shows just above
        // it.
        const Vector3 p = shore.Inside(deg, rnd.Range(3.f, 15.f), 0.006f);
        marks.SetColor(i % 3 ? Color::Lerp(kSandstone, kSandstoneEdge, 0.6f) : kSandstoneEdge)
            .SetTransform(p, Quaternion::Euler(0, rnd.Range(0, 180), 0),
                          {rnd.Range(0.6f, 1.4f), 1, rnd.Range(1.5f, 3.f)})
            .Cylinder(rnd.Range(0.3f, 0.8f), 0.012f, 6);
    }
    Flat(map, "Marks", marks.Build(true));

    Tufts(map, shore, rnd, 30, kShrub, Color::Lerp(kShrub, kRedRock, 0.3f), 0.6f, 5.f);
    // A rock tower on every corner.
    for (int k = 0; k < 6; ++k) {
        const float deg = kFirstCorner + k * 60.f;
        // Towers take their own seeds, 100 to 105, and leave rnd untouched. The blocking box is
        // the same for all six whatever their drawn height, and no crown sphere is needed because
        // the box covers the bulk of the tower.
        Fadeable(Solid(map, "Tower" + std::to_string(k), RockTowerMesh(100u + static_cast<uint32_t>(k)),
                       shore.Inside(deg, 3.6f), deg, 1, {2.2f, 4.5f, 2.2f}, {0, 2.25f, 0}));
    }
    // Cacti along the sides, pots and shrubs between them.
    for (int k = 0; k < 6; ++k) {
        // The middle of a side, halfway between two towers. The shift of up to 8 degrees keeps a
        // cactus well clear of both corners.
        const float deg = kFirstCorner + 30.f + k * 60.f;
        Fadeable(Post(map, "Cactus" + std::to_string(k), CactusMesh(), shore.Inside(deg + rnd.Range(-8.f, 8.f), 2.4f),
                      rnd.Range(0, 360), rnd.Range(0.9f, 1.2f), 0.32f, 2.4f),
                 0.8f, {0, 1.5f, 0});
    }
    for (int i = 0; i < 10; ++i)
        Prop(map, "Shrub" + std::to_string(i), ShrubMesh(), shore.Inside(rnd.Range(0, 360), rnd.Range(1.2f, 3.f)),
             rnd.Range(0, 360), rnd.Range(0.8f, 1.3f));
    // The box surrounds only the cloth, from y = 2.1 to 2.4, so the space beneath stays open and
    // the poles do not block.
    Fadeable(Solid(map, "Awning", AwningMesh(), {-4.6f, 0, 2.2f}, 20, 1, {2.8f, 0.3f, 2.3f}, {0, 2.25f, 0}));
    // Powder bombs left by the awning, blinking.
    MapDecor::Bomb(map, {-5.2f, 0, 1.4f}, 0);
    MapDecor::Bomb(map, {-3.2f, 0, 4.4f}, 70);
    MapDecor::Bomb(map, {-4.2f, 0, -0.9f}, 140);
    const Vector3 pots[] = {{-5.f, 0, 3.f}, {-4.f, 0, 3.4f}, {15.f, 0, 4.f}, {15.6f, 0, 5.f}, {-3.f, 0, -15.f}};
    // The box is in the pot's own units, so it shrinks with the pots scaled to 0.8.
    for (int i = 0; i < 5; ++i)
        Solid(map, "Pot" + std::to_string(i), PotMesh(), pots[i], i * 60.f, i % 2 ? 0.8f : 1.f, {0.7f, 0.85f, 0.7f},
              {0, 0.42f, 0});
    // Raised by half its 1.2 height because the crate mesh is centred on its origin; the box needs
    // no offset for the same reason.
    Solid(map, "Crate0", CrateMesh(), {4.6f, 0.6f, -2.4f}, 30, 1, {1.2f, 1.2f, 1.2f}, {});
    ShoreRocks(map, shore, rnd, 26, kRedRock, kRedRockDark);
    AddSun(map, 50, 62);
}

}  // namespace MapThemes
