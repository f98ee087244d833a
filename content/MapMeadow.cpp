// Map 2, the meadow: a four-leafed clover of bright grass, a round tree on every leaf, red
// mushrooms, flowers, stepping stones and a little pond in the middle of one leaf.
#include <algorithm>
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

constexpr float kCore = 13.8f;     // radius of the middle of the clover
constexpr float kLeafOut = 10.5f;  // the leaves' centres, out along the diagonals
constexpr float kLeaf = 9.5f;      // the leaves' radius

// Distance from the origin along `dir` to the far side of the circle (centre c, radius r) that
// the origin lies in or on; 0 when the ray misses it.
float RayOut(const Vector2& dir, const Vector2& c, float r) {
    const float b = dir.x * c.x + dir.y * c.y;
    const float disc = b * b - c.sqrMagnitude() + r * r;
    return disc < 0 ? 0 : b + std::sqrt(disc);
}

std::shared_ptr<Mesh> MushroomMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        b.SetColor(kStem).SetTransform({0, 0.3f, 0}).Frustum(0.16f, 0.12f, 0.6f, 8);
        b.SetColor(kCap).SetTransform({0, 0.62f, 0}, Quaternion::identity(), {1, 0.62f, 1}).Sphere(0.42f, 10, 6);
        for (int k = 0; k < 5; ++k) {
            const float a = k * 1.26f;
            b.SetColor(Color::White())
                .SetTransform({std::cos(a) * 0.26f, 0.78f, std::sin(a) * 0.26f})
                .Sphere(0.07f, 5, 3);
        }
        b.SetColor(Color::White()).SetTransform({0, 0.9f, 0}).Sphere(0.07f, 5, 3);
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> FlowerMesh(const Color& petal) {
    MeshBuilder b;
    for (int k = 0; k < 5; ++k) {
        const float a = k * 1.3f + 0.4f;
        const Vector3 p{std::cos(a) * 0.3f * (k % 3), 0, std::sin(a) * 0.3f * (k % 3)};
        b.SetColor(kGrassEdge).SetTransform(p + Vector3{0, 0.17f, 0}).Cylinder(0.025f, 0.34f, 4);
        b.SetColor(petal).SetTransform(p + Vector3{0, 0.38f, 0}).Sphere(0.1f, 6, 4);
        b.SetColor(Color::Bytes(255, 224, 90)).SetTransform(p + Vector3{0, 0.44f, 0}).Sphere(0.05f, 4, 3);
    }
    return b.Build(true);
}

std::shared_ptr<Mesh> SteppingStonesMesh() {
    MeshBuilder b;
    Scatter rnd(5);
    for (int i = 0; i < 9; ++i) {
        const float t = static_cast<float>(i) / 8.f;
        b.SetColor(i % 2 ? kRock : Color::Lerp(kRock, Color::White(), 0.3f))
            .SetTransform({-2.f + t * 4.f, 0.02f, -3.f + std::sin(t * 3.f) * 1.5f},
                          Quaternion::Euler(0, rnd.Range(0, 90), 0), {1, 1, rnd.Range(0.7f, 1.f)})
            .Cylinder(rnd.Range(0.3f, 0.45f), 0.05f, 7);
    }
    return b.Build(true);
}

}  // namespace

Outline MeadowShore() {
    return Outline::FromRadius([](float a) {
        const Vector2 dir{std::cos(a), std::sin(a)};
        float r = kCore;
        for (int k = 0; k < 4; ++k) {
            const float d = (45.f + k * 90.f) * Mathf::Deg2Rad;
            r = std::max(r, RayOut(dir, {std::cos(d) * kLeafOut, std::sin(d) * kLeafOut}, kLeaf));
        }
        return r;
    });
}

void BuildMeadow(GameObject* map) {
    const Outline shore = MeadowShore();
    const float leaf = kLeafOut * std::sqrt(0.5f);
    AddWater(map, kWater,
             {{0, 0, kCore + 0.55f},
              {leaf, leaf, kLeaf + 0.55f},
              {-leaf, leaf, kLeaf + 0.55f},
              {leaf, -leaf, kLeaf + 0.55f},
              {-leaf, -leaf, kLeaf + 0.55f}});
    MapFactory::AddIsland(map, shore, {kGrassTop, kGrassMid, kGrassEdge, kBank, kWetSand});

    // The pond (no water to fall in: only its look) and the stones across the middle.
    const Vector3 pondAt = shore.Inside(135, 6.5f);
    MeshBuilder pond;
    pond.SetColor(kGrassEdge).SetTransform(pondAt + Vector3{0, 0.006f, 0}).Cylinder(2.4f, 0.012f, 14);
    pond.SetColor(kPond).SetTransform(pondAt + Vector3{0, 0.012f, 0}).Cylinder(2.f, 0.012f, 14);
    pond.SetColor(Color::Bytes(120, 206, 236))
        .SetTransform(pondAt + Vector3{0.4f, 0.018f, 0.3f})
        .Cylinder(0.9f, 0.012f, 10);
    Flat(map, "Pond", pond.Build(true));
    Flat(map, "Stones", SteppingStonesMesh());

    // A tree on every leaf, and mushrooms round their feet.
    Scatter rnd(23);
    Patches(map, shore, rnd, 18, kGrassEdge, Color::Lerp(kGrassTop, Color::White(), 0.12f), 2.f, 14.f);
    Tufts(map, shore, rnd, 90, kGrassEdge, Color::Bytes(70, 160, 64));
    for (int k = 0; k < 4; ++k) {
        const float deg = 45.f + k * 90.f;
        const Vector3 at = shore.Inside(deg, 4.6f);
        if (k != 1)
            Fadeable(Post(map, "Tree" + std::to_string(k), RoundTreeMesh(), at, k * 70.f, 1.25f), kTreeCrown,
                     kTreeCrownAt);
        for (int m = 0; m < 3; ++m) {
            const float a = (deg + 90.f + m * 40.f) * Mathf::Deg2Rad;
            Prop(map, "Mushroom" + std::to_string(k * 3 + m), MushroomMesh(),
                 at + Vector3{std::cos(a) * 2.1f, 0, std::sin(a) * 2.1f}, rnd.Range(0, 360), rnd.Range(0.8f, 1.4f));
        }
    }
    // A giant mushroom beside the pond, and a few more near the middle.
    Fadeable(Post(map, "BigMushroom", MushroomMesh(), shore.Inside(135, 2.8f), 30, 2.6f, 0.2f, 0.9f), 0.45f,
             {0, 0.65f, 0});
    Fadeable(Post(map, "Mushroom12", MushroomMesh(), {4.5f, 0, -2.8f}, 10, 1.6f, 0.16f, 0.9f), 0.45f, {0, 0.65f, 0});
    Prop(map, "Mushroom13", MushroomMesh(), {5.2f, 0, -1.8f}, 60, 0.9f);

    const Color petals[] = {Color::Bytes(255, 120, 170), Color::Bytes(255, 250, 250), Color::Bytes(170, 130, 255),
                            Color::Bytes(255, 190, 70)};
    const std::shared_ptr<Mesh> flowers[] = {FlowerMesh(petals[0]), FlowerMesh(petals[1]), FlowerMesh(petals[2]),
                                             FlowerMesh(petals[3])};
    for (int i = 0; i < 40; ++i) {
        const float deg = rnd.Range(0, 360);
        const float inset = rnd.Range(1.2f, 9.f);
        Prop(map, "Flowers" + std::to_string(i), flowers[i % 4], shore.Inside(deg, inset), rnd.Range(0, 360),
             rnd.Range(0.9f, 1.3f));
    }
    for (int i = 0; i < 8; ++i)
        Prop(map, "Bush" + std::to_string(i), BushMesh(), shore.Inside(i * 45.f + 20.f, 1.8f), i * 33.f, 1.1f);
    Solid(map, "Rock0", MeshBuilder().SetColor(kRock).Sphere(0.9f, 6, 4).Build(true), {14.5f, 0.2f, -4.f}, 20, 1,
          {1.5f, 1.2f, 1.5f}, {});
    Solid(map, "Rock1", MeshBuilder().SetColor(kRockDark).Sphere(0.7f, 6, 4).Build(true), {-4.5f, 0.15f, -14.f}, 70, 1,
          {1.2f, 1.f, 1.2f}, {});
    ShoreRocks(map, shore, rnd, 30, kRock, kRockDark);
    // Flowers and toadstools scattered afresh each time the meadow is laid.
    MapDecor::Scatter(map, MapDecor::MeadowDecorations());
    AddSun(map);
}

}  // namespace MapThemes
