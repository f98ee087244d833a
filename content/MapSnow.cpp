// Map 4, the snow island: long across x, white with icy banks, pines with snow on their
// branches, snowmen, ice crystals and frosted rocks.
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

constexpr float kLong = 24.f;   // half length along x
constexpr float kShort = 17.f;  // half width along z

// The pine's boughs, wider than its trunk, for the camera ray that fades it.
constexpr float kPineCrown = 1.2f;
constexpr Vector3 kPineCrownAt{0, 1.6f, 0};

// Three tiers start at y = 0.6, 1.45 and 2.3, each 1.4 tall, so every upper tier begins 0.55 below
// the tip of the one under it and no trunk shows between them.
std::shared_ptr<Mesh> PineMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        b.SetColor(kTrunk).SetTransform({0, 0.4f, 0}).Cylinder(0.2f, 0.8f, 6);
        const float base[] = {1.4f, 1.1f, 0.8f};
        for (int k = 0; k < 3; ++k) {
            const float y = 0.6f + k * 0.85f;
            b.SetColor(k % 2 ? kPineDark : kPine).SetTransform({0, y, 0}).Cone(base[k], 1.4f, 8);
            // At 0.9 up, the bough cone has narrowed to about 0.36 of its base radius, so a cap of
            // 0.42 wraps around it; its tip ends 0.05 above the bough's.
            b.SetColor(kSnow).SetTransform({0, y + 0.9f, 0}).Cone(base[k] * 0.42f, 0.55f, 8);
        }
        return b.Build(true);
    }();
    return mesh;
}

// The face looks along +z. Eyes and buttons are set at about the radius of the ball they belong
// to, so changing a ball's size or height means moving them as well.
std::shared_ptr<Mesh> SnowmanMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        b.SetColor(kSnow).SetTransform({0, 0.5f, 0}).Sphere(0.55f, 10, 7);
        b.SetColor(kSnowShade).SetTransform({0, 1.25f, 0}).Sphere(0.4f, 10, 7);
        b.SetColor(kSnow).SetTransform({0, 1.82f, 0}).Sphere(0.3f, 10, 7);
        b.SetColor(kScarf).SetTransform({0, 1.55f, 0}).Torus(0.26f, 0.08f, 10, 5);
        b.SetColor(kCarrot).SetTransform({0, 1.82f, 0.28f}, Quaternion::Euler(90, 0, 0)).Cone(0.06f, 0.3f, 6);
        for (float x : {-0.1f, 0.1f}) b.SetColor(kCoal).SetTransform({x, 1.92f, 0.26f}).Sphere(0.04f, 4, 3);
        for (float y : {1.1f, 1.3f}) b.SetColor(kCoal).SetTransform({0, y, 0.39f}).Sphere(0.05f, 4, 3);
        b.SetColor(kCoal).SetTransform({0, 2.1f, 0}).Cylinder(0.3f, 0.04f, 10);
        b.SetColor(kCoal).SetTransform({0, 2.25f, 0}).Cylinder(0.2f, 0.28f, 10);
        // The arms lean out by 55 degrees to either side, and their inner ends stay inside the
        // middle ball, so no gap shows at the shoulder.
        b.SetColor(kWoodDark).SetTransform({0.5f, 1.35f, 0}, Quaternion::Euler(0, 0, -55)).Cylinder(0.03f, 0.7f, 4);
        b.SetColor(kWoodDark).SetTransform({-0.5f, 1.35f, 0}, Quaternion::Euler(0, 0, 55)).Cylinder(0.03f, 0.7f, 4);
        return b.Build(true);
    }();
    return mesh;
}

// A cluster of ice crystals: long double points leaning out.
std::shared_ptr<Mesh> CrystalMesh() {
    static auto mesh = [] {
        MeshBuilder b;
        const float lean[] = {0, 18, -22, 30};
        const float height[] = {1.6f, 1.1f, 0.9f, 0.7f};
        for (int k = 0; k < 4; ++k) {
            // The crystals share one foot at the origin: the first stands upright and is the
            // tallest, the others tilt by their own lean and are turned 95 degrees apart.
            const Quaternion q = Quaternion::Euler(lean[k], k * 95.f, 0);
            b.SetColor(k % 2 ? kIce : Color::Lerp(kIce, Color::White(), 0.4f))
                .SetTransform({}, q)
                .Cone(0.22f, height[k], 5);
        }
        return b.Build(true);
    }();
    return mesh;
}

std::shared_ptr<Mesh> SnowRockMesh() {
    static auto mesh = MeshBuilder()
                           .SetColor(kRockDark)
                           .SetTransform({0, 0.35f, 0}, Quaternion::identity(), {1.3f, 0.8f, 1})
                           .Sphere(0.7f, 6, 4)
                           .SetColor(kSnow)
                           .SetTransform({0, 0.72f, 0}, Quaternion::identity(), {1.1f, 0.35f, 0.85f})
                           .Sphere(0.62f, 6, 4)
                           .Build(true);
    return mesh;
}

}  // namespace

Outline SnowShore() {
    return Outline::FromRadius([](float a) {
        // Polar form of an ellipse; sine and cosine are never both zero, so the root cannot be
        // zero. The wave changes the radius by at most 3 percent: about 24.4 at 0 degrees and 16.6
        // at 90.
        const float c = std::cos(a) / kLong, s = std::sin(a) / kShort;
        // A slight wave along the shore so it does not read as a drawn ellipse.
        return (1.f + 0.03f * std::sin(3.f * a + 0.6f)) / std::sqrt(c * c + s * s);
    });
}

void BuildSnow(GameObject* map) {
    const Outline shore = SnowShore();
    // The shore is long, so its foam is a row of overlapping circles along x, given as x, z and
    // radius. The outermost reach 24.5 and 25, just past the shore's end.
    AddWater(
        map, Color::Bytes(44, 170, 206),
        {{0, 0, kShort + 0.2f}, {9.f, 0, kShort - 1.f}, {-9.f, 0, kShort - 1.f}, {15.f, 0, 9.5f}, {-15.f, 0, 9.5f}});
    MapFactory::AddIsland(map, shore, {kSnow, kSnowShade, kSnowEdge, kIce, kIceDeep});

    // Frozen puddles and drifts on top.
    Scatter rnd(57);
    // Puddles and drifts go into one builder and become a single object, "Drifts".
    MeshBuilder ice;
    for (int i = 0; i < 7; ++i) {
        // The height is half the disc's thickness of 0.016, so a puddle lies on the ground with
        // its underside at 0.
        const Vector3 p = shore.Inside(rnd.Range(0, 360), rnd.Range(3.f, 12.f), 0.008f);
        ice.SetColor(i % 2 ? kIce : Color::Lerp(kIce, kSnowEdge, 0.5f))
            .SetTransform(p, Quaternion::Euler(0, rnd.Range(0, 180), 0), {rnd.Range(1.f, 1.8f), 1, 1})
            .Cylinder(rnd.Range(0.7f, 1.2f), 0.016f, 9);
    }
    for (int i = 0; i < 14; ++i) {
        // Drifts are mostly buried: the flattened ball is 0.32 from centre to top and its centre
        // lies 0.15 down, so about 0.17 shows.
        const Vector3 p = shore.Inside(rnd.Range(0, 360), rnd.Range(1.f, 3.f), -0.15f);
        ice.SetColor(kSnowShade)
            .SetTransform(p, Quaternion::identity(), {rnd.Range(1.f, 2.f), 0.4f, 1})
            .Sphere(0.8f, 7, 4);
    }
    Flat(map, "Drifts", ice.Build(true));
    Patches(map, shore, rnd, 16, kSnowShade, kSnowEdge, 2.f, 13.f);
    Tufts(map, shore, rnd, 30, Color::Bytes(150, 170, 130), Color::Bytes(120, 150, 110), 0.6f, 4.f);

    // Pines in stands at both ends, a few along the sides.
    int pine = 0;
    // Both x and z change sign, so the second stand is the first turned half way round the island,
    // not its mirror image: {19, 2} becomes {-19, -2}.
    for (float side : {1.f, -1.f}) {
        const Vector3 stand[] = {{19.f, 0, 2.f}, {18.f, 0, -4.5f}, {16.5f, 0, 6.5f}, {20.5f, 0, -1.f}};
        for (const Vector3& p : stand)
            Fadeable(Post(map, "Pine" + std::to_string(pine++), PineMesh(), {p.x * side, 0, p.z * side},
                          rnd.Range(0, 360), rnd.Range(0.9f, 1.3f), 0.3f, 2.4f),
                     kPineCrown, kPineCrownAt);
    }
    // The counter runs on from the stands, which used 0 to 7, so these are Pine8 to Pine11 and no
    // name repeats.
    for (float deg : {70.f, 110.f, 250.f, 292.f})
        Fadeable(Post(map, "Pine" + std::to_string(pine++), PineMesh(), shore.Inside(deg, 2.2f), rnd.Range(0, 360),
                      1.1f, 0.3f, 2.4f),
                 kPineCrown, kPineCrownAt);
    Fadeable(Post(map, "Snowman0", SnowmanMesh(), {-4.5f, 0, 2.5f}, 200, 1.f, 0.5f, 2.2f));
    Fadeable(Post(map, "Snowman1", SnowmanMesh(), {14.f, 0, 10.f}, 230, 0.85f, 0.5f, 2.2f));
    const float crystals[] = {35.f, 150.f, 215.f, 330.f};
    for (int i = 0; i < 4; ++i)
        Solid(map, "Crystal" + std::to_string(i), CrystalMesh(), shore.Inside(crystals[i], 2.6f), i * 80.f, 1.2f,
              {0.8f, 1.6f, 0.8f}, {0, 0.8f, 0});
    for (int i = 0; i < 3; ++i)
        Solid(map, "SnowRock" + std::to_string(i), SnowRockMesh(), shore.Inside(190.f + i * 55.f, 3.4f), i * 40.f, 1.f,
              {1.6f, 1.f, 1.3f}, {0, 0.45f, 0});
    // This rock stands about 5.2 from the centre, in the free band between kClearCentre and
    // kClearRingIn; moving it either way can put it where the player starts or on the spawn ring.
    Solid(map, "SnowRock3", SnowRockMesh(), {4.2f, 0, -3.f}, 10, 0.8f, {1.6f, 1.f, 1.3f}, {0, 0.45f, 0});
    ShoreRocks(map, shore, rnd, 24, Color::Lerp(kRock, kSnow, 0.35f), kRockDark);
    AddSun(map, 48, 54);
}

}  // namespace MapThemes
