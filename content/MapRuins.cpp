// Map 5, the ruins: a five-pointed star of sand and old paving, a standing column on every
// point, fallen drums, a broken arch and braziers burning between the points.
#include <cmath>
#include <string>

#include "content/MapFactory.h"
#include "content/MapProps.h"
#include "content/MapThemes.h"
#include "content/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace MapThemes {
namespace {

using namespace Palette;

using namespace MapKit;
using namespace MapProps;

constexpr float kInner = 17.9f;      // shore radius between the points
constexpr float kPoint = 6.f;        // how far the points reach past that
constexpr float kFirstPoint = 90.f;  // degrees: one point straight ahead (+z)

// The parts stack up from y = 0: plinth, base ring, drums, then a capital or a tilted stump. The
// result depends on the arguments, so every call builds a new mesh instead of keeping a static
// one.
std::shared_ptr<Mesh> ColumnMesh(float height, bool broken) {
    MeshBuilder b;
    b.SetColor(kMarbleShade).SetTransform({0, 0.15f, 0}).Box({1.3f, 0.3f, 1.3f});
    b.SetColor(kMarble).SetTransform({0, 0.35f, 0}).Cylinder(0.55f, 0.1f, 12);
    // The cast drops any part of a drum. BuildRuins passes 4 and 2.4, giving 5 and 3 drums, so the
    // shaft tops out at 4.4 and 2.8. Under 0.8 there are no drums and the top sits on the base
    // ring.
    const int drums = static_cast<int>(height / 0.8f);
    for (int k = 0; k < drums; ++k)
        b.SetColor(k % 2 ? kMarble : kMarbleShade)
            .SetTransform({0, 0.4f + 0.4f + k * 0.8f, 0}, Quaternion::Euler(0, k * 13.f, 0))
            .Cylinder(0.45f, 0.78f, 10);
    const float top = 0.4f + drums * 0.8f;
    if (broken) {
        b.SetColor(kMarbleShade)
            .SetTransform({0.1f, top + 0.1f, 0}, Quaternion::Euler(0, 0, 18))
            .Cylinder(0.45f, 0.3f, 10);
    } else {
        // The lower radius matches the shaft's 0.45 and the offset is half the height, so the
        // capital sits flush: with top at 4.4 it fills 4.4 to 4.64 and the slab 4.64 to 4.88.
        b.SetColor(kMarble).SetTransform({0, top + 0.12f, 0}).Frustum(0.45f, 0.62f, 0.24f, 10);
        b.SetColor(kMarbleShade).SetTransform({0, top + 0.36f, 0}).Box({1.4f, 0.24f, 1.4f});
    }
    b.SetColor(kMoss).SetTransform({0.3f, 0.45f, 0.25f}, Quaternion::identity(), {1, 0.5f, 1}).Sphere(0.3f, 6, 4);
    return b.Build(true);
}

std::shared_ptr<Mesh> DrumMesh() {
    // Built on the first call and shared by later ones. The quarter turn about z lays the axis
    // along x, and the centre is lifted by the radius, 0.45, so the drum rests on the ground.
    static auto mesh = MeshBuilder()
                           .SetColor(kMarbleShade)
                           .SetTransform({0, 0.45f, 0}, Quaternion::Euler(0, 0, 90))
                           .Cylinder(0.45f, 0.8f, 10)
                           .SetColor(kMoss)
                           .SetTransform({0.1f, 0.85f, 0.1f}, Quaternion::identity(), {1, 0.4f, 1})
                           .Sphere(0.22f, 6, 4)
                           .Build(true);
    return mesh;
}

// Two pillars and what is left of the lintel.
std::shared_ptr<Mesh> ArchMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        for (float x : {-1.5f, 1.5f}) {
            b.SetColor(kMarbleShade).SetTransform({x, 0.2f, 0}).Box({0.9f, 0.4f, 0.9f});
            b.SetColor(kMarble).SetTransform({x, 1.6f, 0}).Box({0.7f, 2.4f, 0.7f});
        }
        // The lintel runs from about x = -1.85 to 0.75, over the left pillar but short of the
        // right one, which starts at 1.15; the gap is what makes the arch look broken.
        b.SetColor(kMarble).SetTransform({-0.55f, 3.0f, 0}, Quaternion::Euler(0, 0, -4)).Box({2.6f, 0.5f, 0.8f});
        b.SetColor(kMoss)
            .SetTransform({-1.5f, 2.9f, 0.3f}, Quaternion::identity(), {1.2f, 0.5f, 1})
            .Sphere(0.35f, 6, 4);
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> BrazierMesh() {
    static auto mesh = MeshBuilder()
                           .SetColor(kRuinsBronze)
                           .SetTransform({0, 0.45f, 0})
                           .Frustum(0.28f, 0.12f, 0.9f, 8)
                           .SetTransform({0, 1.0f, 0})
                           .Frustum(0.18f, 0.42f, 0.26f, 8)
                           .Build(true);
    return mesh;
}

std::shared_ptr<Mesh> FlameMesh() {
    // The cones start at y = 1.1, just below the brazier bowl's rim at 1.13, so a flame placed at
    // its brazier's own position sits in the bowl.
    static auto mesh = MeshBuilder()
                           .SetColor(kFlame)
                           .SetTransform({0, 1.1f, 0})
                           .Cone(0.3f, 0.6f, 7)
                           .SetColor(Color::Bytes(255, 236, 140))
                           .SetTransform({0.05f, 1.12f, 0.03f})
                           .Cone(0.16f, 0.4f, 6)
                           .Build(true);
    return mesh;
}

// What is left of the old paving: a few patches of slabs, some tilted, many gone.
std::shared_ptr<Mesh> PavingMesh() {
    MeshBuilder b;
    Scatter rnd(71);
    const Vector2 patches[] = {{0, 4.5f}, {-5.f, -3.f}, {5.5f, -2.5f}, {-9.f, 8.5f}, {10.f, 8.f}, {0, -9.f}};
    for (const Vector2& c : patches)
        for (int x = -1; x <= 1; ++x)
            for (int z = -1; z <= 1; ++z) {
                // A skipped slab uses one random number and a laid one uses seven, so changing
                // this threshold rearranges the slabs after it too, not just how many there are.
                if (rnd.Next() < 0.4f) continue;
                b.SetColor(rnd.Next() < 0.5f ? kPaving : kPavingDark)
                    .SetTransform(
                        {c.x + x * 1.25f + rnd.Range(-0.1f, 0.1f), 0.012f + rnd.Range(0, 0.03f), c.y + z * 1.25f},
                        Quaternion::Euler(rnd.Range(-2, 2), rnd.Range(-8, 8), rnd.Range(-2, 2)))
                    .Box({1.1f, 0.05f, 1.1f});
            }
    return b.Build(true);
}

}  // namespace

Outline RuinsShore() {
    return Outline::FromRadius(
        [](float a) {
            // t is 1 on a point and 0 halfway to the next; squaring it makes the points slimmer.
            // At 90 degrees the radius is 23.9, at 108 it is 17.9 + 6 * 0.25 = 19.4, and at 126 it
            // is 17.9.
            const float t = 0.5f + 0.5f * std::cos(5.f * (a - kFirstPoint * Mathf::Deg2Rad));
            return kInner + kPoint * t * t;
        },
        300);
}

void BuildRuins(GameObject* map) {
    const Outline shore = RuinsShore();
    // Each entry is a circle: x, z, then radius. This one reaches 0.4 past the inner shore, and
    // the five below do the same at the tips: 20.1 + 4.2 = 24.3 against 23.9.
    std::vector<Vector3> foam{{0, 0, kInner + 0.4f}};
    for (int k = 0; k < 5; ++k) {
        const float a = (kFirstPoint + k * 72.f) * Mathf::Deg2Rad;
        foam.push_back({std::cos(a) * (kInner + kPoint - 3.8f), std::sin(a) * (kInner + kPoint - 3.8f), 4.2f});
    }
    AddWater(map, kWater, foam);
    MapFactory::AddIsland(map, shore, {kSandDark, kSand, kGrass, kSandDark, kWetSand});
    Flat(map, "Paving", PavingMesh());

    Scatter rnd(83);
    Patches(map, shore, rnd, 14, Color::Lerp(kSand, kSandDark, 0.55f), kSandDark, 2.f, 14.f);
    Tufts(map, shore, rnd, 50, kGrass, kGrassDark, 0.5f, 4.f);
    // One material shared by the five flames. The flame is an object apart from its brazier so
    // that the glow does not touch the bronze.
    auto flameMat = std::make_shared<Material>(ShaderKind::Lit);
    flameMat->SetColor("_EmissionColor", Color(1.f, 0.55f, 0.15f, 0.7f));
    for (int k = 0; k < 5; ++k) {
        const float deg = kFirstPoint + k * 72.f;
        Fadeable(Post(map, "Column" + std::to_string(k), ColumnMesh(k % 2 ? 2.4f : 4.f, k % 2 == 1),
                      shore.Inside(deg, 3.2f), deg, 1, 0.5f, 4.2f));
        // Braziers between the points, at the shore's inner bends.
        const Vector3 at = shore.Inside(deg + 36.f, 2.4f);
        Post(map, "Brazier" + std::to_string(k), BrazierMesh(), at, 0, 1, 0.3f, 1.2f);
        Flat(map, "Flame" + std::to_string(k), FlameMesh(), flameMat)->transform()->SetLocalPosition(at);
        Solid(map, "Drum" + std::to_string(k), DrumMesh(), shore.Inside(deg + 12.f, 4.6f), deg + 70.f, 1,
              {0.8f, 0.9f, 0.9f}, {0, 0.45f, 0});
    }
    // The box spans both pillars and the opening between them, so the arch blocks as one piece.
    Fadeable(Solid(map, "Arch", ArchMesh(), shore.Inside(kFirstPoint + 144.f, 5.8f), kFirstPoint + 144.f + 90.f, 1,
                   {4.f, 3.3f, 0.9f}, {0, 1.65f, 0}));
    // This mesh is centred on its origin, so the position lifts it by half its height and the box
    // needs no offset. It stands about 5.1 from the centre, between kClearCentre and kClearRingIn.
    Solid(map, "Plinth", MeshBuilder().SetColor(kMarbleShade).RoundedBox({1.6f, 0.5f, 1.6f}, 0.08f, 1).Build(true),
          {-4.4f, 0.25f, -2.6f}, 15, 1, {1.6f, 0.5f, 1.6f}, {});
    for (int i = 0; i < 10; ++i)
        Prop(map, "Bush" + std::to_string(i), BushMesh(), shore.Inside(rnd.Range(0, 360), rnd.Range(1.2f, 2.4f)),
             rnd.Range(0, 360), rnd.Range(0.8f, 1.1f));
    ShoreRocks(map, shore, rnd, 28, kRock, kRockDark);
    AddSun(map, 46, 64);
}

}  // namespace MapThemes
