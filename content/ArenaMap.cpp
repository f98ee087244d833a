/*
 * Builds the arena map from code: meshes made of simple shapes, set out by angle round the origin.
 * Template is the way in for spawning; it runs Build once per engine and keeps the result. Build
 * takes the outline from Shore and uses it for the island as well as for placing banners, walls,
 * braziers and rocks, so a change to the shore moves them too. The fixed meshes live in function
 * statics and are shared by every arena built in the process.
 */
#include "content/ArenaMap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/MapFactory.h"
#include "content/MapProps.h"
#include "content/Palette.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"

namespace ArenaMap {
namespace {

using namespace MapKit;
using namespace Palette;

constexpr int kSides = 8;
// An uncut octagon would reach kInner / cos(22.5°), about 21.1, at its corners; the cut stops them
// at 19.5 * 1.045, about 20.4. A share above 1.082 would leave the corners sharp.
constexpr float kCornerCut = 1.045f;   // corners are rounded off at this share of kInner
constexpr float kFirstCorner = 22.5f;  // degrees from +x: sides face the axes

// Holds the template as an engine system and not as a static, so each engine has its own arena
// object.
class ArenaShelf : public EngineSystem {
public:
    Ref<GameObject> arena;
};

// The raked sand: rings round the centre, and the centre stone with the eight colours.
std::shared_ptr<Mesh> FloorMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        const float rings[] = {4.2f, 9.6f, 14.4f};
        for (float r : rings)
            for (int i = 0; i < 64; ++i) {
                // Each ring is 64 boxes. Turning a box by -a points its thin x side along the
                // radius and its long z side along the ring. The length is the arc plus 0.03 so
                // that neighbours overlap: at radius 9.6 that is 0.942 + 0.03.
                const float a = i * 2 * Mathf::PI / 64;
                b.SetColor(kArenaRing)
                    .SetTransform({std::cos(a) * r, 0.006f, std::sin(a) * r},
                                  Quaternion::Euler(0, -a * Mathf::Rad2Deg, 0))
                    .Box({0.16f, 0.012f, r * 2 * Mathf::PI / 64 + 0.03f});
            }
        b.SetColor(kArenaWallDark).SetTransform({0, 0.01f, 0}).Cylinder(2.3f, 0.06f, 32);
        b.SetColor(kArenaWall).SetTransform({0, 0.03f, 0}).Cylinder(2.05f, 0.06f, 32);
        for (int k = 0; k < kSides; ++k) {
            // Colour 0 lies at +z and the next ones follow towards +x: k = 2 gives 0 degrees,
            // which is +x itself. The yaw below works out to k * 45, so each tile faces outwards.
            const float a = (90.f - k * 45.f) * Mathf::Deg2Rad;
            b.SetColor(kRivalColors[k])
                .SetTransform({std::cos(a) * 1.45f, 0.065f, std::sin(a) * 1.45f},
                              Quaternion::Euler(0, 90.f - a * Mathf::Rad2Deg, 0))
                .Box({0.5f, 0.02f, 0.5f});
        }
        b.SetColor(kGold).SetTransform({0, 0.07f, 0}).Cylinder(0.55f, 0.03f, 20);
        return b.Build(true);
    }();
    return mesh;
}

// Not kept in a static like the other meshes, because the flag colour is baked into the vertices;
// each call builds a new mesh.
std::shared_ptr<Mesh> BannerMesh(const Color& flag) {
    MeshBuilder b;
    b.SetColor(kArenaWallDark).SetTransform({0, 0.15f, 0}).Cylinder(0.34f, 0.3f, 10);
    b.SetColor(kWoodDark).SetTransform({0, 2.1f, 0}).Cylinder(0.09f, 3.8f, 8);
    b.SetColor(kGold).SetTransform({0, 4.08f, 0}).Sphere(0.16f, 10, 6);
    b.SetColor(flag).SetTransform({0.62f, 3.35f, 0}, Quaternion::Euler(0, 0, 0)).Box({1.1f, 1.3f, 0.06f});
    // A square on its corner makes the flag's pointed tail: the flag ends at 2.70 and the tip
    // reaches down to about 2.16.
    b.SetColor(flag).SetTransform({0.62f, 2.55f, 0}, Quaternion::Euler(0, 0, 45)).Box({0.55f, 0.55f, 0.06f});
    b.SetColor(kGold).SetTransform({0.62f, 4.02f, 0}).Box({1.2f, 0.08f, 0.1f});
    return b.Build(true);
}

std::shared_ptr<Mesh> WallMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        // Blocks 1.16 wide set every 1.2 leave joints of 0.04. The row is 5.96 long, so the 6.1
        // capping overhangs both ends. The capping's top is at 0.92, the height of the collision
        // box given in Build; change the two together.
        for (int i = 0; i < 5; ++i) {
            const float x = -2.4f + i * 1.2f;
            b.SetColor(i % 2 ? kArenaWall : kArenaWallDark)
                .SetTransform({x, 0.4f, 0})
                .RoundedBox({1.16f, 0.8f, 0.7f}, 0.08f, 1);
        }
        b.SetColor(kArenaWall).SetTransform({0, 0.86f, 0}).Box({6.1f, 0.12f, 0.8f});
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> BrazierMesh() {
    static auto mesh = MeshBuilder()
                           .SetColor(kArenaWallDark)
                           .SetTransform({0, 0.35f, 0})
                           .Frustum(0.32f, 0.2f, 0.7f, 8)
                           .SetColor(kIronBand)
                           .SetTransform({0, 0.85f, 0})
                           .Frustum(0.2f, 0.45f, 0.3f, 8)
                           .Build(true);
    return mesh;
}

// Separate from the brazier because it is drawn with a glowing material. The height is already in
// the mesh, so flame and brazier are placed at the same ground point.
std::shared_ptr<Mesh> FlameMesh() {
    static auto mesh = MeshBuilder()
                           .SetColor(kFlame)
                           .SetTransform({0, 1.0f, 0})
                           .Cone(0.32f, 0.65f, 7)
                           .SetColor(Color::Bytes(255, 236, 140))
                           .SetTransform({0.05f, 1.02f, 0.03f})
                           .Cone(0.17f, 0.42f, 6)
                           .Build(true);
    return mesh;
}

}  // namespace

// Gives the shore's distance from the origin for an angle in radians. t is the angle past the last
// corner, and fmod keeps the sign of its input, hence the correction below zero. Mid-side, t is
// half a sector and the cosine is 1, giving 19.5. Towards a corner the distance grows until the
// cap takes over, about 16.9 degrees from the middle of the side.
Outline Shore() {
    return Outline::FromRadius(
        [](float a) {
            const float sector = 2 * Mathf::PI / kSides;
            const float from = kFirstCorner * Mathf::Deg2Rad;
            float t = std::fmod(a - from, sector);
            if (t < 0) t += sector;
            const float octagon = kInner / std::cos(t - sector / 2);
            return std::min(octagon, kInner * kCornerCut);
        },
        320);
}

void Build(GameObject* map) {
    const Outline shore = Shore();
    AddWater(map, kWater, {{0, 0, kInner + 0.6f}});
    MapFactory::AddIsland(map, shore, {kArenaSandLight, kArenaSand, kArenaRing, kSandDark, kWetSand});
    Flat(map, "Floor", FloorMesh());

    // One emissive material serves all four flames, so changing it later changes them together.
    auto flameMat = std::make_shared<Material>(ShaderKind::Lit);
    flameMat->SetColor("_EmissionColor", Color(1.f, 0.55f, 0.15f, 0.7f));
    for (int k = 0; k < kSides; ++k) {
        // Angles in degrees: banner k stands at a corner and its wall or brazier at the middle of
        // the side that follows. For k = 0 these are 22.5 and 45, so walls fall on the diagonals
        // and braziers on the axes. Halving k numbers each kind 0 to 3.
        const float corner = kFirstCorner + k * 45.f;
        const float side = corner + 22.5f;
        Post(map, "Banner" + std::to_string(k), BannerMesh(kRivalColors[k]), shore.Inside(corner, 1.7f), 90.f - corner,
             1, 0.34f, 4.2f);
        if (k % 2 == 0) {
            // The wall runs along the side, facing the centre.
            Solid(map, "Wall" + std::to_string(k / 2), WallMesh(), shore.Inside(side, 1.1f), 90.f - side, 1,
                  {6.1f, 0.92f, 0.8f}, {0, 0.46f, 0});
        } else {
            const Vector3 at = shore.Inside(side, 1.6f);
            Post(map, "Brazier" + std::to_string(k / 2), BrazierMesh(), at, 0, 1, 0.32f, 1.2f);
            Flat(map, "Flame" + std::to_string(k / 2), FlameMesh(), flameMat)->transform()->SetLocalPosition(at);
        }
    }
    Scatter rnd(131);
    Patches(map, shore, rnd, 10, kArenaSandLight, Color::Lerp(kArenaSand, kSandDark, 0.5f), 2.5f, 5.f);
    ShoreRocks(map, shore, rnd, 22, kRock, kRockDark);
    AddSun(map, 50, 60);
    AddKillVolume(map);
}

GameObject* Template() {
    ArenaShelf& shelf = Engine::Get().GetOrCreateSystem<ArenaShelf>();
    // Built on first use. Later callers get the same object, so a change made to it reaches them
    // all.
    if (!shelf.arena) {
        GameObject* map = GameObject::CreateTemplate("MapPvp0");
        Build(map);
        shelf.arena = map;
    }
    return shelf.arena.get();
}

}  // namespace ArenaMap
