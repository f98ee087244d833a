// Map 1, the farm: a rounded square of meadow fenced along its shore, a windmill on one corner,
// hay bales, a scarecrow, wheat and a pumpkin patch.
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

// Half the width along x and along z. The corners reach further out, so at 45 degrees the shore
// lies about 20.3 from the origin, near (14.4, 14.4), which leaves the square to 12.5 well inside.
constexpr float kHalf = 16.5f;  // half the side of the square
constexpr float kPower = 5.f;   // how square the corners are (2 would be a circle)

std::shared_ptr<Mesh> HayBaleMesh() {
    static auto mesh = MeshBuilder()
                           .SetColor(kHay)
                           .SetTransform({0, 0.55f, 0}, Quaternion::Euler(0, 0, 90))
                           .Cylinder(0.55f, 1.3f, 12)
                           .SetColor(kHayDark)
                           .SetTransform({0.35f, 0.55f, 0}, Quaternion::Euler(0, 0, 90))
                           .Cylinder(0.57f, 0.08f, 12)
                           .SetTransform({-0.35f, 0.55f, 0}, Quaternion::Euler(0, 0, 90))
                           .Cylinder(0.57f, 0.08f, 12)
                           .Build(true);
    return mesh;
}

// A stone tower with a red cap and four sails, about 6 tall.
std::shared_ptr<Mesh> WindmillMesh() {
    // Built on the first call and shared by later ones, so changing the returned mesh would change
    // every prop drawn with it.
    static auto mesh = [] {
        MeshBuilder b;
        b.SetColor(kFarmStone).SetTransform({0, 2.f, 0}).Frustum(1.4f, 1.0f, 4.f, 10);
        b.SetColor(kWoodDark).SetTransform({0, 0.7f, 1.25f}).Box({0.7f, 1.3f, 0.2f});
        b.SetColor(kRoof).SetTransform({0, 4.f, 0}).Cone(1.3f, 1.5f, 10);
        b.SetColor(kWoodDark).SetTransform({0, 4.2f, 1.05f}, Quaternion::Euler(90, 0, 0)).Cylinder(0.14f, 0.4f, 8);
        // Each sail's offset is turned by the same rotation as its box, so all four swing about
        // the hub at height 4.2. An arm is 2.8 long and centred 1.45 out, so it runs from 0.05 to
        // 2.85 from the hub. The 20 degree start keeps the cross from standing upright.
        for (int k = 0; k < 4; ++k) {
            const Quaternion q = Quaternion::Euler(0, 0, 20.f + k * 90.f);
            b.SetColor(kWood)
                .SetTransform(Vector3{0, 4.2f, 1.3f} + q * Vector3{0, 1.45f, 0}, q)
                .Box({0.12f, 2.8f, 0.08f});
            b.SetColor(kCloth)
                .SetTransform(Vector3{0, 4.2f, 1.32f} + q * Vector3{0.28f, 1.7f, 0}, q)
                .Box({0.5f, 2.1f, 0.04f});
        }
        return b.Build(true);
    }();
    return mesh;
}

// Stands on its local origin and faces along z, with its arms along x.
std::shared_ptr<Mesh> ScarecrowMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        b.SetColor(kWoodDark).SetTransform({0, 0.9f, 0}).Box({0.14f, 1.8f, 0.14f});
        b.SetColor(kWoodDark).SetTransform({0, 1.35f, 0}).Box({1.5f, 0.12f, 0.12f});
        b.SetColor(Color::Bytes(92, 132, 200)).SetTransform({0, 1.2f, 0}).Box({0.6f, 0.7f, 0.32f});
        b.SetColor(kHay).SetTransform({0, 1.85f, 0}).Sphere(0.26f, 8, 6);
        b.SetColor(kHayDark).SetTransform({0, 2.08f, 0}).Cylinder(0.42f, 0.05f, 10);
        b.SetColor(kHayDark).SetTransform({0, 2.2f, 0}).Frustum(0.22f, 0.16f, 0.22f, 8);
        for (float x : {-0.78f, 0.78f}) b.SetColor(kHay).SetTransform({x, 1.33f, 0}).Sphere(0.1f, 6, 4);
        return b.Build(true);
    }();
    return mesh;
}

// A clump of ripe wheat.
std::shared_ptr<Mesh> WheatMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        // The seed is fixed and the mesh is built once, so every clump is the same shape.
        // BuildFarm varies them by yaw and scale alone.
        Scatter rnd(31);
        for (int k = 0; k < 7; ++k) {
            const float a = k * 0.9f;
            // The factor k % 3 puts the stalks at 0, 0.25 or 0.5 from the middle: k = 0, 3 and 6
            // stand at the centre and the other four round it.
            const Vector3 p{std::cos(a) * 0.25f * (k % 3), 0, std::sin(a) * 0.25f * (k % 3)};
            b.SetColor(k % 2 ? kHay : kHayDark)
                .SetTransform(p, Quaternion::Euler(rnd.Range(-12, 12), 0, rnd.Range(-12, 12)))
                .Cone(0.06f, rnd.Range(0.6f, 0.85f), 4);
        }
        return b.Build(true);
    }();
    return mesh;
}

}  // namespace

// The shore is the curve |x|^5 + |z|^5 = 16.5^5, solved for the radius at each angle. The absolute
// values matter because the power is odd: at 135 degrees the signed terms would cancel and the
// division would be by zero.
Outline FarmShore() {
    return Outline::FromRadius([](float a) {
        const float c = std::pow(std::fabs(std::cos(a)), kPower);
        const float s = std::pow(std::fabs(std::sin(a)), kPower);
        return kHalf / std::pow(c + s, 1.f / kPower);
    });
}

// Large props have fixed places, while the loose dressing draws from one Scatter handed from step
// to step. Adding, removing or moving a draw therefore shifts everything scattered after it. The
// function makes no AddKillVolume call itself.
void BuildFarm(GameObject* map) {
    const Outline shore = FarmShore();
    // One circle in the middle and one in each corner approximate the rounded square for the
    // water. At 45 degrees the corner circle reaches 16.3 + 5.4 = 21.7, a little past the shore's
    // 20.3. They are typed in by hand, so a change to kHalf or kPower needs new circles too.
    AddWater(
        map, kWater,
        {{0, 0, 15.6f}, {11.5f, 11.5f, 5.4f}, {-11.5f, 11.5f, 5.4f}, {11.5f, -11.5f, 5.4f}, {-11.5f, -11.5f, 5.4f}});
    MapFactory::AddIsland(map, shore, {kMeadowLight, kMeadow, kMeadowEdge, kDirt, kWetSand});

    // Ploughed strips and the path to the windmill.
    MeshBuilder fields;
    // Strips 0.8 wide at a step of 1.1 leave 0.3 of grass between them. Centred at half their
    // thickness, they rest on y = 0 and rise 0.02.
    for (int i = 0; i < 4; ++i)
        fields.SetColor(i % 2 ? kDirt : kDirtDark).SetTransform({-13.f + i * 1.1f, 0.01f, 3.f}).Box({0.8f, 0.02f, 7.f});
    // Discs along the diagonal from (4, 4) to (12.5, 12.5), towards the windmill's foot near
    // (11.4, 11.4).
    for (int i = 0; i < 6; ++i)
        fields.SetColor(kDirt)
            .SetTransform({4.f + i * 1.7f, 0.008f, 4.f + i * 1.7f}, Quaternion::Euler(0, 45, 0))
            .Cylinder(0.7f, 0.016f, 8);
    Flat(map, "Fields", fields.Build(true));

    // A fence along the shore, broken by gaps.
    int fence = 0;
    // Of the 44 slots every fourth stays open, which gives 33 panels and 11 gaps. The separate
    // counter keeps the names running from Fence0 to Fence32 without holes.
    for (int i = 0; i < 44; ++i) {
        if (i % 4 == 3) continue;
        const float deg = i * 360.f / 44.f + 4.f;
        const Vector3 p = shore.Inside(deg, 1.4f);
        const Vector3 q = shore.Inside(deg + 360.f / 44.f, 1.4f);
        const Vector3 d = q - p;
        // The arctangent is the yaw that turns local z along the run from p to q; the extra 90
        // degrees lays the panel's long x side there instead. Panels are not stretched to fit: on
        // a flat side p and q are only about 2.2 apart, so the 2.7 long boxes overlap.
        const float yaw = std::atan2(d.x, d.z) * Mathf::Rad2Deg + 90.f;
        Solid(map, "Fence" + std::to_string(fence++), FenceMesh(), (p + q) * 0.5f, yaw, 1, {2.7f, 1.1f, 0.25f},
              {0, 0.55f, 0});
    }

    // Yaw 225 turns the sails, on the mesh's +z side, back towards the origin from the 45 degree
    // corner.
    Fadeable(Post(map, "Windmill", WindmillMesh(), shore.Inside(45, 4.2f), 225, 1.f, 1.35f, 4.f));
    Fadeable(Post(map, "Scarecrow", ScarecrowMesh(), {-15.f, 0, 9.f}, 160, 1.1f, 0.2f, 2.f), 0.7f, {0, 1.5f, 0});
    // The first four lie outside the square to 12.5 where boxes fall; the last stands inside it.
    const Vector3 bales[] = {{14.5f, 0, -2.f}, {14.8f, 0, -0.4f}, {-5.f, 0, -14.8f}, {-14.8f, 0, -6.f}, {3.f, 0, 3.6f}};
    for (int i = 0; i < 5; ++i)
        Solid(map, "HayBale" + std::to_string(i), HayBaleMesh(), bales[i], i * 37.f, 1, {1.3f, 1.1f, 1.1f},
              {0, 0.55f, 0});
    // Rests across the first two bales: z = -1.2 is midway between them, and yaw 90 lays its
    // length along z. Its height of 1.05 sinks it 0.05 into the 1.1 tall bales, so no gap shows.
    Solid(map, "HayBaleTop", HayBaleMesh(), {14.6f, 1.05f, -1.2f}, 90, 1, {1.3f, 1.1f, 1.1f}, {0, 0.55f, 0});
    Solid(map, "Barrel0", BarrelMesh(), {-4.8f, 0, -3.f}, 0, 1, {0.95f, 1.05f, 0.95f}, {0, 0.52f, 0});
    Solid(map, "Barrel1", BarrelMesh(), {-14.2f, 0, -11.5f}, 30, 0.9f, {0.95f, 1.05f, 0.95f}, {0, 0.52f, 0});
    // Raised by half its size because the collider is centred on the crate's origin, unlike the
    // bales and barrels, whose origin is at the foot.
    Solid(map, "Crate0", CrateMesh(), {-13.8f, 0.6f, -13.6f}, 20, 1, {1.2f, 1.2f, 1.2f}, {});
    Fadeable(Post(map, "Tree0", RoundTreeMesh(), {-14.f, 0, 14.f}, 40, 1.1f), kTreeCrown, kTreeCrownAt);
    Fadeable(Post(map, "Tree1", RoundTreeMesh(), {14.5f, 0, -14.f}, 200, 0.95f), kTreeCrown, kTreeCrownAt);

    // A gusty lane across the yard, south of the start, that shoves whoever crosses it.
    MapDecor::WindZone(map, {0, 0, -5.f}, {5.f, 3.f});

    // The pumpkin patch and the wheat, to walk through.
    Scatter rnd(11);
    Patches(map, shore, rnd, 12, kMeadowEdge, kMeadowLight, 3.f, 12.f);
    Tufts(map, shore, rnd, 70, kMeadowEdge, Color::Bytes(84, 160, 66));
    // A 3 by 3 grid with a little jitter, over the ploughed strips. For example i = 7 is column 1,
    // row 2, so about (-11.4, 5.4).
    for (int i = 0; i < 9; ++i)
        Prop(map, "Pumpkin" + std::to_string(i), PumpkinMesh(),
             {-12.5f + (i % 3) * 1.1f + rnd.Range(-0.2f, 0.2f), 0, 1.f + (i / 3) * 2.2f}, rnd.Range(0, 360),
             rnd.Range(0.8f, 1.15f));
    // The inset starts at 2, which keeps the clumps' centres on the inner side of the fence at
    // 1.4.
    for (int i = 0; i < 22; ++i) {
        const float deg = rnd.Range(0, 360);
        Prop(map, "Wheat" + std::to_string(i), WheatMesh(), shore.Inside(deg, rnd.Range(2.f, 4.5f)), rnd.Range(0, 360),
             rnd.Range(0.8f, 1.2f));
    }
    for (int i = 0; i < 6; ++i)
        Prop(map, "Bush" + std::to_string(i), BushMesh(), shore.Inside(i * 60.f + 25.f, 2.6f), i * 50.f, 0.9f);
    ShoreRocks(map, shore, rnd, 22, kRock, kRockDark);
    AddSun(map);
}

}  // namespace MapThemes
